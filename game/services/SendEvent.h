#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/BoxedValue.h"

namespace ThirdParty {

// The single sender of the game's analytics events: the standard events built from their
// parts, and any event by name with its parameters in order.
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
    static const char* ToString(EventName name);

    // Parameters in the order they are added; values are text, integers, reals or bools.
    using Parameters = std::vector<std::pair<std::string, BoxedValue>>;

    // level_start with the play count of the level before this play (the level's count is
    // created at 0 when it has none).
    static void SendLevelStart(int level, const std::string& levelTableId);
    // level_end with the play count including this play (saved first).
    static void SendLevelEnd(int level, bool isClear, const std::string& levelTableId);
    static void SendLevel(EventName eventName, int level, int playCount, bool isClear,
                          const std::string& levelTableId);
    static void SendDadPlayInterstitial(const std::string& ad_type);
    static void SendDadPlayReward(const std::string& ad_type);
    static void SendEarnVirtualCurrency(const std::string& earnType, int value);
    static void SendSpendVirtualCurrency(const std::string& spendType, int value);
    static void SendUnlockAchievement(const std::string& achievementId);
    // unlock_achievement with the parameter achievement_id (the same as above).
    static void UnlockAchievement(const std::string& achievementId);

    // Throws std::invalid_argument "The type of the parameter value is an unsupported type."
    // for a parameter without a value.
    static void Send(EventName eventName, const Parameters& parameters);
    static void Send(const std::string& name, const Parameters& parameters);

    // Where sent events go until the analytics store comes: the simulator's trace and tests
    // listen here. None: events go nowhere.
    using Sink = std::function<void(const std::string& name, const Parameters& parameters)>;
    static void SetSink(Sink sink);
};

}  // namespace ThirdParty
