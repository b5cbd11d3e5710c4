/*
 * Shows by animating to the upper limit and hides by animating to the lower, whatever IsIncrease
 * says.
 */
#include "game/effects/SpeedEFController.h"

namespace TavrikBattle {

void SpeedEFController::DisplayEffect() {
    StartAnimation(true);
}

void SpeedEFController::HideEffect() {
    StartAnimation(false);
}

}  // namespace TavrikBattle
