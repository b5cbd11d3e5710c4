/*
 * Turns StartAnime into a single StartAnimation call, clearing the flag first.
 */
#include "game/effects/DisolveController.h"

namespace TavrikBattle {

void DisolveController::Start() {
    MakePrivateCopies();
}

void DisolveController::Update() {
    if (!StartAnime) return;
    StartAnime = false;
    StartAnimation(IsIncrease);
}

}  // namespace TavrikBattle
