/*
 * Builds one configuration from a JSON object, passing its apiKey, or empty text as the fallback,
 * through ServiceKey::Resolve.
 */
#include "game/services/TenjinConfig.h"

#include "game/services/ServiceKey.h"

namespace ThirdParty {

std::shared_ptr<TenjinConfig> TenjinConfig::FromJson(const engine::Json& json) {
    auto c = std::make_shared<TenjinConfig>();
    c->apiKey =
        ServiceKey::Resolve(engine::JsonValueOr<std::string>(json, "apiKey", ""), kKeyVariable);
    return c;
}

}  // namespace ThirdParty
