#pragma once

#include <string>

namespace ThirdParty {

// An SDK or API key of a build: the value of its settings asset, or of an environment
// variable that a build machine sets instead, so a key never has to sit in the repository.
// Keys are handed to the SDKs only; nothing logs or shows them.
class ServiceKey {
public:
    static std::string Resolve(const std::string& fromAsset, const char* environmentVariable);
};

}  // namespace ThirdParty
