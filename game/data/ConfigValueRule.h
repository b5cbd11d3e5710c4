#pragma once

#include <string>

#include "game/data/Config.h"

namespace ThirdParty {

// What the numbers of a setting may be beyond fitting its type, wherever they come from (a
// saved local value, remote configuration, a run override, a piece of a _CSV list):
//   - every decimal is finite and at most kLargestDecimal either side of 0: no tuning number
//     comes near it, and anything past it turns fighter positions into infinities;
//   - an amount (coins, a price, a count of hits, levels or wins, a percentage gained) is
//     never negative: a negative price would pay the buyer;
//   - a fighter's attack or defence level, or a bound of one, stays within
//     ±kFighterLevelLimit, so the differences taken between levels stay far from overflow.
// Everything else takes any number of its type.
class ConfigValueRule {
public:
    static constexpr double kLargestDecimal = 1e6;
    static constexpr int kFighterLevelLimit = 100000;

    enum class Kind { Any, Amount, FighterLevel };
    // For a _CSV setting, the rule of each of its values.
    static Kind Of(Config key);

    // Empty when `value` may be a number of `key` (a decimal one when `decimal`); otherwise
    // why not, as a phrase that follows the value ("is not a finite number", "cannot be
    // negative").
    static std::string Check(Config key, double value, bool decimal);
};

}  // namespace ThirdParty
