#pragma once

#include "platform/engine/Vector2.h"

namespace HyperCasualTemplate {
class Loading;
}

namespace TavrikBattle {

class LoadingScreen;

// The loading picture of the loading scene, in the HUD's look: the game's name in gold on
// the night-blue of the HUD's panels, a slow burst of light behind it, and a bar with
// "LOADING..." that follows `loading`. Under the consent screen, over the game's screens.
class LoadingScreenTemplate {
public:
    static constexpr int SortOrder = 4;
    static constexpr engine::Vector2 BarSize{360, 34};

    static LoadingScreen* Build(HyperCasualTemplate::Loading* loading);
};

}  // namespace TavrikBattle
