#pragma once

#include <string>
#include <vector>

#include "game/tables/SkinPage.h"

namespace TavrikBattle {

// One bank of shop pages: the hat pages and the material pages.
struct SkinPageSet {
    std::string Comment;
    std::vector<SkinPage> PageList;
    std::vector<SkinPage> MaterialPageList;
};

}  // namespace TavrikBattle
