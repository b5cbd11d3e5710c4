/*
 * Turns the JSON of one advertising configuration into an AppLovinConfig and picks the ad units
 * for the platform of the build. Absent values fall back to defaults, so FromJson returns an
 * object even for empty input.
 */
#include "game/services/AppLovinConfig.h"

#include "game/services/ServiceKey.h"

namespace ThirdParty {

AppLovinConfigDetail AppLovinConfigDetail::FromJson(const engine::Json& json) {
    AppLovinConfigDetail d;
    d.bannerAdUnitId = engine::JsonValueOr<std::string>(json, "bannerAdUnitId", "");
    // The fallback is the field's own initial value, so the default position and colour are
    // written only in the struct.
    d.bannerPosition = engine::JsonValueOr<std::string>(json, "bannerPosition", d.bannerPosition);
    d.bannerBackgroundColor =
        engine::JsonValueOr<engine::Color>(json, "bannerBackgroundColor", d.bannerBackgroundColor);
    d.interstitialAdUnitId = engine::JsonValueOr<std::string>(json, "interstitialAdUnitId", "");
    d.rewardedAdUnitId = engine::JsonValueOr<std::string>(json, "rewardedAdUnitId", "");
    return d;
}

std::shared_ptr<AppLovinConfig> AppLovinConfig::FromJson(const engine::Json& json) {
    auto c = std::make_shared<AppLovinConfig>();
    c->key = ServiceKey::Resolve(engine::JsonValueOr<std::string>(json, "key", ""), kKeyVariable);
    // A platform without a section keeps a default detail with empty unit ids.
    if (json.is_object()) {
        if (auto it = json.find("ios"); it != json.end())
            c->ios = AppLovinConfigDetail::FromJson(*it);
        if (auto it = json.find("android"); it != json.end())
            c->android = AppLovinConfigDetail::FromJson(*it);
    }
    return c;
}

// Chosen at compile time; both sections are read on every platform.
const AppLovinConfigDetail& AppLovinConfig::Detail() const {
#ifdef __ANDROID__
    return android;
#else
    return ios;
#endif
}

}  // namespace ThirdParty
