/*
 * Makes the material copies first, because the initial value is written only to those copies.
 */
#include "game/camera/MaterialController.h"

namespace TavrikBattle {

void MaterialController::Start() {
    MakePrivateCopies();
    InitDiplay();
}

}  // namespace TavrikBattle
