#pragma once

#include <string>
#include <vector>

#include "game/tables/SkinPriceList.h"

namespace TavrikBattle {

// One bank of shop prices.
struct SkinPriceSet {
    std::string Comment;
    std::vector<SkinPriceList> PriceSetList;
};

}  // namespace TavrikBattle
