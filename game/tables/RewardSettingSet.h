#pragma once

#include <string>

namespace TavrikBattle {

// One bank of result rewards.
struct RewardSettingSet {
    std::string Comment;
    int RewardCoin = 0;       // coins for winning a level, before the wall bonus
    int ResultAdCoinPow = 1;  // factor the result screen's rewarded ad applies to them
};

}  // namespace TavrikBattle
