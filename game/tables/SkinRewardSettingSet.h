#pragma once

#include <string>

namespace TavrikBattle {

// One bank of skin-shop rewards.
struct SkinRewardSettingSet {
    std::string Comment;
    int SkinAdCoin = 0;  // coins one rewarded ad in the skin shop gives
};

}  // namespace TavrikBattle
