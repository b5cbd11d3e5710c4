/*
 * Takes the unit vector from the object to TargetPoint on each update and chooses by TargetAxis
 * how the rotation is set. Without a target the rotation is left alone.
 */
#include "game/effects/LookAtAxis.h"

#include "platform/engine/Quaternion.h"

namespace TavrikBattle {

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Turns the object so that its local up (or right) axis lies along `direction`.
void SetUp(Transform* t, Vector3 direction) {
    // The rotation is measured from the fixed world axis, so it replaces the object's current
    // rotation instead of adding to it.
    t->SetRotation(Quaternion::FromToRotation(Vector3::Up(), direction));
}
void SetRight(Transform* t, Vector3 direction) {
    t->SetRotation(Quaternion::FromToRotation(Vector3::Right(), direction));
}

}  // namespace

void LookAtAxis::Update() {
    if (!TargetPoint) return;
    Transform* self = transform();
    // An object at (1, 0, 0) with its target at (1, 0, 5) gets (0, 0, 1).
    const Vector3 direction = (TargetPoint->Position() - self->Position()).Normalized();
    switch (TargetAxis) {
        case Axis::Z:
            self->SetForward(direction);
            SetUp(self, Vector3::Up());
            break;
        case Axis::Y:
            self->LookAt(Vector3::Forward(), direction);
            break;
        case Axis::X:
            SetRight(self, direction);
            self->SetForward(Vector3::Forward());
            break;
    }
}

}  // namespace TavrikBattle
