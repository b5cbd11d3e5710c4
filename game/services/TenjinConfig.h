#pragma once

#include <memory>
#include <string>

#include "platform/engine/Json.h"

namespace ThirdParty {

// The attribution key of a build. content/settings/TenjinConfig.json holds the two
// configurations of the controller ({"devConfig": {"apiKey": ""}, "prodConfig": {...}}); the
// key stays empty in the repository and a build sets TAVRIK_ATTRIBUTION_API_KEY instead.
class TenjinConfig {
public:
    static constexpr const char* kResourceName = "TenjinConfig";
    static constexpr const char* kKeyVariable = "TAVRIK_ATTRIBUTION_API_KEY";

    std::string apiKey;

    static std::shared_ptr<TenjinConfig> FromJson(const engine::Json& json);
};

}  // namespace ThirdParty
