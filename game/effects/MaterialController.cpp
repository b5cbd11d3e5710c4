/*
 * Makes the copies before writing the initial value, which otherwise would reach no material.
 */
#include "game/effects/MaterialController.h"

namespace TavrikBattle {

void MaterialController::Start() {
    MakePrivateCopies();
    InitDiplay();
}

}  // namespace TavrikBattle
