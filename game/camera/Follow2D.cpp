/*
 * Projects a world point to the screen and moves the object's x and y towards it, by the same step
 * in Start and in each Update.
 */
#include "game/camera/Follow2D.h"

#include "platform/engine/Mathf.h"
#include "platform/render/Camera.h"

namespace TavrikBattle {

using engine::Vector3;

void Follow2D::SetWorldPosition(Vector3 worldPosition) {
    const render::Camera* cam = TargetCamera ? TargetCamera : render::Camera::Main();
    if (!cam) return;
    const Vector3 screen = cam->WorldToScreenPoint(worldPosition);
    const Vector3 own = transform()->Position();
    // Its own z is also the goal's z, so depth stays put. With Pow 0.5, an x of 100 and a screen x
    // of 200 give 150.
    transform()->SetPosition(
        Vector3::Lerp(own, {screen.x, screen.y, own.z}, engine::Mathf::Clamp01(Pow)));
}

void Follow2D::Start() {
    if (Target) SetWorldPosition(Target->Position());
}

void Follow2D::Update() {
    if (Target) SetWorldPosition(Target->Position());
}

}  // namespace TavrikBattle
