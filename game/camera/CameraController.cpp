#include "game/camera/CameraController.h"

namespace TavrikBattle {

void CameraController::UpdateCamera(float pow) {
    (void)pow;  // the framing itself comes with the fight camera rig
}

void CameraController::LateUpdate() {
    if (IsMove) UpdateCamera(Stiffness);
}

}  // namespace TavrikBattle
