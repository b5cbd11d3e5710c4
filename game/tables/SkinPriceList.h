#pragma once

#include <vector>

#include "game/tables/SkinRarity.h"

namespace TavrikBattle {

// The unlock prices of the pages of one rarity: entry k is the price when the player already
// owns k of the page's skins.
struct SkinPriceList {
    SkinRarity Rarity = SkinRarity::Common;
    std::vector<int> PriceList;
};

}  // namespace TavrikBattle
