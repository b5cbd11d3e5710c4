#pragma once

#include <string>

namespace ThirdParty {

// The single sender of the game's analytics events.
class SendEvent {
public:
    // The member name is the analytics event name.
    enum class EventName {
        level_start = 0,
        level_end = 1,
        dad_play_interstitial = 2,
        dad_play_reward = 3,
        earn_virtual_currency = 4,
        spend_virtual_currency = 5,
        unlock_achievement = 6,
    };

    // unlock_achievement with the parameter achievement_id.
    static void UnlockAchievement(const std::string& achievementId);
};

}  // namespace ThirdParty
