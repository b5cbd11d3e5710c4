/*
 * Picks a key: a non-empty environment variable wins, otherwise the asset's value is used.
 */
#include "game/services/ServiceKey.h"

#include <cstdlib>

namespace ThirdParty {

std::string ServiceKey::Resolve(const std::string& fromAsset, const char* environmentVariable) {
    if (const char* v = std::getenv(environmentVariable); v && *v) return v;
    return fromAsset;
}

}  // namespace ThirdParty
