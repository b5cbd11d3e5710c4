#pragma once

#include <string>

namespace ThirdParty {

// What game code calls to report play: the standard events with the current level and the
// level table filled in, and the game's own events (wall life, upgrades, the power-up).
class SendFirebaseEvent {
public:
    static void SendLevelStart();
    static void SendLevelEnd(bool isClear);
    static void SendDadPlayInterstitial(const std::string& adType);
    static void SendDadPlayReward(const std::string& adType);
    static void SendEarnVirtualCurrency(const std::string& earnType, int value);
    static void SendSpendVirtualCurrency(const std::string& spendType, int value);
    static void SendUnlockAchievement(const std::string& achievementId);
    static void SendWallLife(int life);
    static void SendPowupAtk(int atk);
    static void SendPowupDef(int def);
    static void SendRewardPowup(int level);
};

}  // namespace ThirdParty
