#pragma once

#include <string>

namespace TavrikBattle {

// A body material the player can own and wear.
struct MaterialSkin {
    std::string ID;          // the skin id, e.g. "MAT_01"
    std::string Material;    // material resource name (content/materials/<Material>.json)
    std::string IconSprite;  // icon resource name
};

}  // namespace TavrikBattle
