/*
 * Sets the angles from the total time and the starting angles, so a rotation written elsewhere
 * lasts only until the next Update.
 */
#include "game/effects/RotateObject.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace TavrikBattle {

void RotateObject::Start() {
    if (!targetObj) return;
    offsetAngle = targetObj->transform()->LocalEulerAngles();
}

void RotateObject::Update() {
    if (!targetObj) return;
    elapsedTime += engine::Time::DeltaTime();
    targetObj->transform()->SetLocalEulerAngles(rotateAngle * elapsedTime + offsetAngle);
}

}  // namespace TavrikBattle
