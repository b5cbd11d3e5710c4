#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/data/BoxedValue.h"

namespace ThirdParty {

// The sending of the game's analytics events: the standard events with their parameters,
// the play counts behind level_start and level_end, the log line of every event, and the
// hand-over to the analytics service with typed parameters (strings, integers, floating-point
// numbers; a bool goes as the integer 1 or 0).
//
// Until the service manager reports the remote-configuration fetch as finished, events are
// dropped with a warning (nothing is queued), while the play counts are kept all the same.
// Main thread only.
class AnalyticsSender {
public:
    // Parameters in the order they are sent.
    using Parameters = std::vector<std::pair<std::string, BoxedValue>>;

    static void SendLevelStart(int level, const std::string& levelTableId);
    static void SendLevelEnd(int level, bool isClear, const std::string& levelTableId);
    static void SendLevel(const std::string& eventName, int level, int playCount, bool isClear,
                          const std::string& levelTableId);
    static void SendDadPlayInterstitial(const std::string& adType);
    static void SendDadPlayReward(const std::string& adType);
    static void SendEarnVirtualCurrency(const std::string& earnType, int value);
    static void SendSpendVirtualCurrency(const std::string& spendType, int value);
    static void SendUnlockAchievement(const std::string& achievementId);
    // Throws std::runtime_error "The type of the parameter value is an unsupported type." for
    // a parameter without a value.
    static void Send(const std::string& eventName, const Parameters& parameters);

    // Whether events are sent now (the fetch has finished).
    static bool IsReady();
};

}  // namespace ThirdParty
