#pragma once

#include <string>
#include <vector>

#include "game/tables/SkinRarity.h"

namespace TavrikBattle {

// One page of the skin shop: the skin ids on it, in display order.
struct SkinPage {
    std::string Comment;
    SkinRarity Rarity = SkinRarity::Common;
    std::vector<std::string> SkinList;
};

}  // namespace TavrikBattle
