/*
 * Keeps a joint's settings and its membership in the physics world. The setters build nothing:
 * they have the world destroy the live constraint, which marks the joint for building at the next
 * sync. Disabling and destroying both unregister, and the world_ check makes the repeat harmless.
 */
#include "platform/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics {

Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->Unregister(this);
}

void Joint::OnEnable() {
    PhysicsWorld::Current().Register(this);
}

void Joint::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Joint::OnDestroy() {
    if (world_) world_->Unregister(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Remembered apart from the reference, so a reference that turns null later leaves the joint
    // waiting instead of tying it to the world.
    hasConnectedBody_ = body != nullptr;
    connectedFrameKnown_ = false;
    if (world_) world_->DestroyConstraint(*this);
}

void Joint::SetAnchor(engine::Vector3 a) {
    anchor_ = a;
    MarkFramesDirty();
}

void Joint::SetAxis(engine::Vector3 a) {
    axis_ = a;
    MarkFramesDirty();
}

void Joint::SetEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    if (world_) world_->DestroyConstraint(*this);  // Bullet sets this when adding a joint
}

bool Joint::IsConnected() const {
    return constraint_ && constraint_->isEnabled();
}

void Joint::MarkFramesDirty() {
    connectedFrameKnown_ = false;
    if (world_) world_->DestroyConstraint(*this);
}

void Joint::Rebuild() {
    if (world_) world_->DestroyConstraint(*this);
}

}  // namespace physics
