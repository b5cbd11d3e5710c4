#pragma once

#include <string>

namespace TavrikBattle {

// An item worn on the head: a hat, or an eye piece (glasses, eye patch) that the bonus claim
// screen shows on its own display root.
struct HatSkin {
    enum class SkinTypeId { Hat = 0, Eye = 1 };

    std::string ID;          // the skin id, e.g. "HAT_01"
    std::string Prefab;      // model resource name (content/models/hats/<Prefab>.json)
    std::string IconSprite;  // icon resource name (content/icons/<IconSprite>.json)
    SkinTypeId SkinType = SkinTypeId::Hat;
};

}  // namespace TavrikBattle
