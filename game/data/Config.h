#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ThirdParty {

// Every tunable setting of the game. A member's name is the preference-store key of its local
// value and its remote-configuration key; its type, built-in default, sort priority and label
// live in DefaultValueAttribute. The values are fixed: never renumber.
enum class Config {
    AdInterval = 0,
    ShowAppReviewMission = 1,
    NotificationTime = 2,
    is_gdpr_countries = 3,
    StageOrderBank = 4,
    HatID = 5,
    WakeupSecond = 6,
    WakeupAnimSpeed = 7,
    EnemyAttahickRate = 8,
    ParamLevelMax = 9,
    AtkForceMin = 10,
    AtkForceMax = 11,
    CriticalAtkForcePow = 12,
    ExAtkForcePow = 13,
    ParamPriceBank = 14,
    WallLife = 15,
    WallReflectPow = 16,
    BossEnemyScale = 17,
    StageBG_CSV = 18,
    StageEnemyColor_CSV = 19,
    StageEnemySkin_CSV = 20,
    StageEnemyWeapon_CSV = 21,
    StageEnemyAtkLevel_CSV = 22,
    StageEnemyDefLevel_CSV = 23,
    LevelUpPrice_CSV = 24,
    EnemyAttackRate_CSV = 25,
    EnemyAttackTypeBank_CSV = 26,
    EnemyWeekPoint_CSV = 27,
    EnemyMovingType_CSV = 28,
    EnemyPosition_CSV = 29,
    EnemyMoveWait_CSV = 30,
    EnemyUseShield_CSV = 31,
    WallCrackVFX = 32,
    WallShockEF = 33,
    WallSE = 34,
    SkinPriceBank = 35,
    EnableMaterialSkin = 36,
    CameraFreeze = 37,
    CameraSideMargin = 38,
    CameraZoomSpeed = 39,
    DragHapticType = 40,
    DragMaxHapticType = 41,
    ExAttackReadyHapticType = 42,
    DragHapticWait = 43,
    EnablePlayerWeekPoint = 44,
    EnableMysteriousBonus = 45,
    MysteriousFastRate = 46,
    MysteriousLatterRate = 47,
    MysteriousLatterRateNum = 48,
    XLimit = 49,
    XLimitOverGameSet = 50,
    BossStageCount = 51,
    SkinSettingBank = 52,
    RewardSettingBank = 53,
    SkinRewardSettingBank = 54,
    EnableWallBreakBonus = 55,
    WallBreakBonusCoin = 56,
    BonusWallStartX = 57,
    BonusWallInterval = 58,
    BonusForcePow = 59,
    BonusForceLevelMin = 60,
    BonusForceLevelMax = 61,
    BonusForceAngle = 62,
    BonusCameraDist = 63,
    WallBonusAllStage = 64,
    BonusWallLife1 = 65,
    BonusDeadlyEffect = 66,
    BonusDemoTimeScale = 67,
    BonusDemoTimeScaleStartTime = 68,
    MysteriousGaugeSpeed = 69,
    RewardPowupMax = 70,
    EnemyActionChangeRange = 71,
    EnemyActionSetting = 72,
    ShieldLife = 73,
    EnableProdDebug = 74,
};

inline constexpr int kConfigCount = 75;

// The member name ("AdInterval"); a value outside the enumeration gives its number as text.
std::string ToString(Config key);
// The member of that exact name, if any.
std::optional<Config> ConfigFromName(std::string_view name);

}  // namespace ThirdParty
