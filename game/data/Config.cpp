/*
 * Maps settings to their names and back through one table indexed by the enum's numeric value.
 * ToString indexes it directly, while ConfigFromName searches it from the front, so a name in the
 * table converts both ways.
 */
#include "game/data/Config.h"

#include <array>

namespace ThirdParty {

namespace {
// Order must follow Config exactly: entry 0 is AdInterval and entry 74 EnableProdDebug. A name too
// many fails to compile, but one too few leaves an empty last entry without an error. Spellings
// are storage keys, so altering one detaches values saved under it.
constexpr std::array<std::string_view, kConfigCount> kNames = {
    "AdInterval",
    "ShowAppReviewMission",
    "NotificationTime",
    "is_gdpr_countries",
    "StageOrderBank",
    "HatID",
    "WakeupSecond",
    "WakeupAnimSpeed",
    "EnemyAttahickRate",
    "ParamLevelMax",
    "AtkForceMin",
    "AtkForceMax",
    "CriticalAtkForcePow",
    "ExAtkForcePow",
    "ParamPriceBank",
    "WallLife",
    "WallReflectPow",
    "BossEnemyScale",
    "StageBG_CSV",
    "StageEnemyColor_CSV",
    "StageEnemySkin_CSV",
    "StageEnemyWeapon_CSV",
    "StageEnemyAtkLevel_CSV",
    "StageEnemyDefLevel_CSV",
    "LevelUpPrice_CSV",
    "EnemyAttackRate_CSV",
    "EnemyAttackTypeBank_CSV",
    "EnemyWeekPoint_CSV",
    "EnemyMovingType_CSV",
    "EnemyPosition_CSV",
    "EnemyMoveWait_CSV",
    "EnemyUseShield_CSV",
    "WallCrackVFX",
    "WallShockEF",
    "WallSE",
    "SkinPriceBank",
    "EnableMaterialSkin",
    "CameraFreeze",
    "CameraSideMargin",
    "CameraZoomSpeed",
    "DragHapticType",
    "DragMaxHapticType",
    "ExAttackReadyHapticType",
    "DragHapticWait",
    "EnablePlayerWeekPoint",
    "EnableMysteriousBonus",
    "MysteriousFastRate",
    "MysteriousLatterRate",
    "MysteriousLatterRateNum",
    "XLimit",
    "XLimitOverGameSet",
    "BossStageCount",
    "SkinSettingBank",
    "RewardSettingBank",
    "SkinRewardSettingBank",
    "EnableWallBreakBonus",
    "WallBreakBonusCoin",
    "BonusWallStartX",
    "BonusWallInterval",
    "BonusForcePow",
    "BonusForceLevelMin",
    "BonusForceLevelMax",
    "BonusForceAngle",
    "BonusCameraDist",
    "WallBonusAllStage",
    "BonusWallLife1",
    "BonusDeadlyEffect",
    "BonusDemoTimeScale",
    "BonusDemoTimeScaleStartTime",
    "MysteriousGaugeSpeed",
    "RewardPowupMax",
    "EnemyActionChangeRange",
    "EnemyActionSetting",
    "ShieldLife",
    "EnableProdDebug",
};
}  // namespace

std::string ToString(Config key) {
    int i = static_cast<int>(key);
    // Guards the index against cast values: 75 returns "75", which ConfigFromName does not turn
    // back into a member.
    if (i < 0 || i >= kConfigCount) return std::to_string(i);
    return std::string(kNames[i]);
}

std::optional<Config> ConfigFromName(std::string_view name) {
    // The match is case-sensitive and untrimmed, so "adinterval" finds nothing.
    for (int i = 0; i < kConfigCount; ++i)
        if (kNames[i] == name) return static_cast<Config>(i);
    return std::nullopt;
}

}  // namespace ThirdParty
