#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/data/BoxedValue.h"

namespace ThirdParty {

// The single sender of the game's analytics events: the standard events built from their
// parts, the play counts behind level_start and level_end, the log line of every event, and
// the hand-over to the analytics service (the analytics store of the data folder) with typed
// parameters: text, integers and floating-point numbers; a bool goes as the integer 1 or 0.
//
// Until the service manager reports the remote-configuration fetch as finished, events are
// dropped with a warning (nothing is queued for later), while the play counts are kept all
// the same. Main thread only.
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
    // for a parameter without a value, whether or not the event would be sent.
    static void Send(EventName eventName, const Parameters& parameters);
    static void Send(const std::string& name, const Parameters& parameters);

    // Whether events are sent now (the fetch has finished).
    static bool IsReady();
};

}  // namespace ThirdParty
