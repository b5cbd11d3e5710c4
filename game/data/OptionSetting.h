/*
 * Answers typed questions about the game's configuration and holds a set of process-wide switches
 * beside them. The setting accessors keep no copy: each call asks ConfigData for its key again,
 * and the type in the call decides how the value is read. The inline variables are plain memory,
 * neither loaded nor saved here. Enemy reads some of them, together with EnemyActionChangeRange,
 * when it chooses a pattern and sets up its debug label.
 */
#pragma once

#include <string>

#include "game/data/Config.h"
#include "game/data/ConfigData.h"

namespace ThirdParty {

// Typed shortcuts to the settings that gameplay reads most, in the store's current mode, and
// the game's fixed display and debug switches.
class OptionSetting {
public:
    // Key and type are paired here once, so callers cannot read the same setting under differing
    // types. Change the type argument and the return type together, or the value is converted a
    // second time on return.
    static int SkinPriceBank() { return ConfigData::GetValue<int>(Config::SkinPriceBank); }
    static bool EnableMaterialSkin() {
        return ConfigData::GetValue<bool>(Config::EnableMaterialSkin);
    }
    static bool EnableMysteriousBonus() {
        return ConfigData::GetValue<bool>(Config::EnableMysteriousBonus);
    }
    static int MysteriousFastRate() {
        return ConfigData::GetValue<int>(Config::MysteriousFastRate);
    }
    static int MysteriousLatterRate() {
        return ConfigData::GetValue<int>(Config::MysteriousLatterRate);
    }
    static int MysteriousLatterRateNum() {
        return ConfigData::GetValue<int>(Config::MysteriousLatterRateNum);
    }
    static float XLimit() { return ConfigData::GetValue<float>(Config::XLimit); }
    static bool XLimitOverGameSet() {
        return ConfigData::GetValue<bool>(Config::XLimitOverGameSet);
    }
    static int BossStageCount() { return ConfigData::GetValue<int>(Config::BossStageCount); }
    static int SkinSettingBank() { return ConfigData::GetValue<int>(Config::SkinSettingBank); }
    static int RewardSettingBank() { return ConfigData::GetValue<int>(Config::RewardSettingBank); }
    static int SkinRewardSettingBank() {
        return ConfigData::GetValue<int>(Config::SkinRewardSettingBank);
    }
    static bool EnableWallBreakBonus() {
        return ConfigData::GetValue<bool>(Config::EnableWallBreakBonus);
    }
    static int WallBreakBonusCoin() {
        return ConfigData::GetValue<int>(Config::WallBreakBonusCoin);
    }
    static float BonusWallStartX() { return ConfigData::GetValue<float>(Config::BonusWallStartX); }
    static float BonusWallInterval() {
        return ConfigData::GetValue<float>(Config::BonusWallInterval);
    }
    static float BonusForcePow() { return ConfigData::GetValue<float>(Config::BonusForcePow); }
    static int BonusForceLevelMin() {
        return ConfigData::GetValue<int>(Config::BonusForceLevelMin);
    }
    static int BonusForceLevelMax() {
        return ConfigData::GetValue<int>(Config::BonusForceLevelMax);
    }
    static int BonusForceAngle() { return ConfigData::GetValue<int>(Config::BonusForceAngle); }
    static float BonusCameraDist() { return ConfigData::GetValue<float>(Config::BonusCameraDist); }
    static bool WallBonusAllStage() {
        return ConfigData::GetValue<bool>(Config::WallBonusAllStage);
    }
    static bool BonusWallLife1() { return ConfigData::GetValue<bool>(Config::BonusWallLife1); }
    static bool BonusDeadlyEffect() {
        return ConfigData::GetValue<bool>(Config::BonusDeadlyEffect);
    }
    static float BonusDemoTimeScale() {
        return ConfigData::GetValue<float>(Config::BonusDemoTimeScale);
    }
    static float BonusDemoTimeScaleStartTime() {
        return ConfigData::GetValue<float>(Config::BonusDemoTimeScaleStartTime);
    }
    static float MysteriousGaugeSpeed() {
        return ConfigData::GetValue<float>(Config::MysteriousGaugeSpeed);
    }
    static int RewardPowupMax() { return ConfigData::GetValue<int>(Config::RewardPowupMax); }
    // The distance that splits near from far in Enemy::ChangeAction. The test there is strict:
    // with 3.0, a target at 2.9 draws from the short-range patterns and one at exactly 3.0 from
    // the long-range ones.
    static float EnemyActionChangeRange() {
        return ConfigData::GetValue<float>(Config::EnemyActionChangeRange);
    }
    static int ShieldLife() { return ConfigData::GetValue<int>(Config::ShieldLife); }

    // The life bars are never shown; the HUD is always drawn.
    static constexpr bool EnableLifeGauge() { return false; }
    // Fixed at compile time, so unlike the variables below it cannot be turned while the game
    // runs.
    static constexpr bool DisplayUI() { return true; }

    // Display and debug switches. The game only reads them; they are variables so that a
    // developer tool may turn them.
    static inline bool DisplayUI_SettingButton = true;
    // Being inline, each switch is one object for the whole program: a change made in one source
    // file is seen in the others.
    static inline bool DisplayUI_PullMarker = true;
    static inline bool DisplayUI_Tutorial = true;
    static inline bool DisplayUI_Level = true;
    static inline bool DisplayUI_Coin = true;
    static inline bool DisplayUI_Skin = true;
    static inline bool DisplayUI_PowUp = true;
    static inline bool DisplayUI_WeekPoint = true;
    static inline bool DisplayUI_ResultReword = true;
    static inline bool Display_SmokeEffect = true;
    static inline bool EnableTimeScale = false;
    // Enemy::Start reads this once to show or hide its label, so a later change does not reach an
    // enemy that has already started.
    static inline bool ShowEnemyActionInfo = false;
    // The finishing slow motion: real seconds and the time scale meanwhile.
    static inline float DeadlyStopTime = 0.6f;
    // With these values 0.6 real seconds advance scaled time by 0.6 * 0.08 = 0.048 seconds.
    static inline float DeadlyStopSpeed = 0.08f;
    // A pattern letter forces the enemy to that pattern; empty leaves the choice to the AI.
    static inline std::string ForceEnemyAction;
    // Both parameters go to the forced pattern unchanged and are ignored while ForceEnemyAction is
    // empty. The duration is not set here: Enemy uses FALLBACK_ACTION_TIME.
    static inline float ForceEnemyActionParam1 = 0.0f;
    static inline float ForceEnemyActionParam2 = 0.0f;
};

}  // namespace ThirdParty
