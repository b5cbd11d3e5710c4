/*
 * Picks the development or release configuration when the component wakes, and later connects the
 * attribution SDK with its key. Awake has to run before Initialize, because it sets config and a
 * null config connects with an empty key. The session expiry and count are kept in the preference
 * store, not in members.
 */
#include "game/services/TenjinController.h"

#include "game/services/DateText.h"
#include "platform/engine/Resources.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/Attribution.h"

namespace ThirdParty {

using Clock = std::chrono::system_clock;

void TenjinController::Awake() {
    if (!devConfig || !prodConfig) {
        auto json = engine::Resources::LoadJson(TenjinConfig::kResourceName);
        const engine::Json empty = engine::Json::object();
        auto part = [&](const char* name) {
            if (json && json->is_object() && json->contains(name))
                return TenjinConfig::FromJson((*json)[name]);
            // A missing file or section still gives a configuration object, so config is not null
            // after Awake.
            return TenjinConfig::FromJson(empty);
        };
        if (!devConfig) devConfig = part("devConfig");
        if (!prodConfig) prodConfig = part("prodConfig");
    }
#ifdef NDEBUG
    config = prodConfig;
#else
    config = devConfig;
#endif
}

void TenjinController::Initialize(FacebookController* facebook) {
    (void)facebook;
    sdk::Attribution::GetInstance(config ? config->apiKey : std::string()).Connect();
}

Clock::time_point TenjinController::sessionExpireDateTime() const {
    const std::string stored = prefs::PlayerPrefs::GetString(kSessionExpireKey);
    if (!stored.empty()) {
        // A date already past is returned as it is; text that does not parse falls through and is
        // overwritten below.
        if (auto t = DateText::Parse(stored)) return *t;
    }
    // nothing stored (or text that is no date): a day from now
    const Clock::time_point expire =
        std::chrono::time_point_cast<std::chrono::seconds>(Clock::now() + std::chrono::hours(24));
    prefs::PlayerPrefs::SetString(kSessionExpireKey, DateText::Format(expire));
    prefs::PlayerPrefs::Save();
    return expire;
}

int TenjinController::sessionCount() const {
    return prefs::PlayerPrefs::GetInt(kSessionCountKey, 1);
}

void TenjinController::setSessionCount(int count) {
    // 63 is stored; 64 is dropped and the earlier count stays.
    if (count > ConversionValueMax) return;
    prefs::PlayerPrefs::SetInt(kSessionCountKey, count);
    prefs::PlayerPrefs::Save();
}

}  // namespace ThirdParty
