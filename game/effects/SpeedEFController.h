#pragma once

#include "game/effects/MaterialController.h"

namespace TavrikBattle {

// The speed-lines overlay of the bonus stage: fades its material value up to show the lines
// and back down to hide them.
class SpeedEFController : public MaterialController {
public:
    void DisplayEffect();
    void HideEffect();
};

}  // namespace TavrikBattle
