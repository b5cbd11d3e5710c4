/*
 * Adds the game's current state to events before passing them to SendEvent. The level events take
 * the current level from Data and the table id from the settings, the game's own events take the
 * level alone, and the rest pass straight through. Each value is read at the moment of the call,
 * so a level event must be sent before the current level changes.
 */
#include "game/services/SendFirebaseEvent.h"

#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/services/SendEvent.h"

namespace ThirdParty {

using HyperCasualTemplate::Data;

namespace {
// A number as text is never empty, so level events sent from here always carry level_table_id.
std::string LevelTableId() {
    return std::to_string(ConfigData::GetValue<int>(Config::StageOrderBank));
}

// The shared shape of the three powup events, which differ only in name.
void SendWithLevel(const char* name, int value) {
    SendEvent::Send(name, {{"value", value}, {"level_number", Data::CurrentLevel()}});
}
}  // namespace

void SendFirebaseEvent::SendLevelStart() {
    SendEvent::SendLevelStart(Data::CurrentLevel(), LevelTableId());
}

void SendFirebaseEvent::SendLevelEnd(bool isClear) {
    SendEvent::SendLevelEnd(Data::CurrentLevel(), isClear, LevelTableId());
}

void SendFirebaseEvent::SendDadPlayInterstitial(const std::string& adType) {
    SendEvent::SendDadPlayInterstitial(adType);
}

void SendFirebaseEvent::SendDadPlayReward(const std::string& adType) {
    SendEvent::SendDadPlayReward(adType);
}

void SendFirebaseEvent::SendEarnVirtualCurrency(const std::string& earnType, int value) {
    SendEvent::SendEarnVirtualCurrency(earnType, value);
}

void SendFirebaseEvent::SendSpendVirtualCurrency(const std::string& spendType, int value) {
    SendEvent::SendSpendVirtualCurrency(spendType, value);
}

void SendFirebaseEvent::SendUnlockAchievement(const std::string& achievementId) {
    SendEvent::SendUnlockAchievement(achievementId);
}

void SendFirebaseEvent::SendWallLife(int life) {
    // Built by hand because its figure is named "life", where SendWithLevel would name it "value".
    SendEvent::Send("wall_life", {{"life", life}, {"level_number", Data::CurrentLevel()}});
}

void SendFirebaseEvent::SendPowupAtk(int atk) {
    SendWithLevel("powup_atk", atk);
}

void SendFirebaseEvent::SendPowupDef(int def) {
    SendWithLevel("powup_def", def);
}

void SendFirebaseEvent::SendRewardPowup(int level) {
    SendWithLevel("reward_powup", level);
}

}  // namespace ThirdParty
