/*
 * Sorts setting keys into three kinds and tests a number against the limits of its kind. Check
 * first applies the limits that hold for every key, then asks Of for the kind and applies that
 * kind's own bound, so the first limit broken decides the phrase returned.
 */
#include "game/data/ConfigValueRule.h"

#include <cmath>

namespace ThirdParty {

ConfigValueRule::Kind ConfigValueRule::Of(Config key) {
    switch (key) {
        case Config::AdInterval:
        case Config::ShowAppReviewMission:
        case Config::WallLife:
        case Config::LevelUpPrice_CSV:
        case Config::MysteriousFastRate:
        case Config::MysteriousLatterRate:
        case Config::MysteriousLatterRateNum:
        case Config::WallBreakBonusCoin:
        case Config::RewardPowupMax:
        case Config::ShieldLife:
            return Kind::Amount;
        case Config::ParamLevelMax:
        case Config::StageEnemyAtkLevel_CSV:
        case Config::StageEnemyDefLevel_CSV:
        case Config::BonusForceLevelMin:
        case Config::BonusForceLevelMax:
            return Kind::FighterLevel;
        // A key not listed above lands here without a bound of its own, so a new price or level
        // setting has to be added to a case.
        default:
            return Kind::Any;
    }
}

std::string ConfigValueRule::Check(Config key, double value, bool decimal) {
    // This has to come first: comparisons with NaN are false, so NaN would pass the range tests
    // below.
    if (!std::isfinite(value)) return "is not a finite number";
    if (decimal && std::fabs(value) > kLargestDecimal)
        return "is out of range (at most 1000000 either way)";
    switch (Of(key)) {
        case Kind::Amount:
            if (value < 0) return "cannot be negative";
            break;
        case Kind::FighterLevel:
            if (std::fabs(value) > kFighterLevelLimit)
                return "is out of range for a fighter level (-100000 to 100000)";
            break;
        case Kind::Any:
            break;
    }
    return {};
}

}  // namespace ThirdParty
