/*
 * Ties a collider's life cycle to the physics world and answers queries about its pose. Enabling
 * registers it, disabling or destroying unregisters it, and property changes are passed on as
 * dirty flags or a notice to the world. Bounds and ClosestPoint read the current transform and
 * hand the world pose to the subclass hooks, so they also work while the collider is unregistered.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics {

namespace {
// Creation order of colliders; pairs and callbacks are ordered by it, so runs repeat exactly.
uint32_t g_nextColliderSerial = 1;
}  // namespace

Collider::Collider() : serial_(g_nextColliderSerial++) {}

Collider::~Collider() {
    // Normally gone already (OnDisable / OnDestroy); this covers a collider never woken.
    if (world_) world_->Unregister(this);
    // Ignored pairs are tracked apart from registration, so the world is looked up again instead
    // of relying on world_.
    if (ignoreCount_ > 0)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->ForgetIgnores(this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Register(this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider::OnDestroy() {
    if (world_) world_->Unregister(this);
    if (ignoreCount_ > 0)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->ForgetIgnores(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (world_) world_->OnColliderTypeChanged(*this);
}

void Collider::SetCenter(engine::Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    // A member's shape is part of its body's compound, so the body must be built again too.
    if (memberOf_) memberOf_->needsBuild_ = true;
}

engine::Vector3 Collider::WorldCenter() const {
    return transform()->TransformPoint(center_);
}

engine::Quaternion Collider::WorldRotation() const {
    return transform()->Rotation();
}

physics::Bounds Collider::Bounds() const {
    return ShapeBounds(WorldCenter(), WorldRotation(), transform()->LossyScale());
}

engine::Vector3 Collider::ClosestPoint(engine::Vector3 p) const {
    return ShapeClosestPoint(p, WorldCenter(), WorldRotation(), transform()->LossyScale());
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!world_) return nullptr;
    // Pending hierarchy changes have to be settled first, or attachedBody_ could still name the
    // previous body.
    world_->EnsureBuilt();
    return attachedBody_;
}

}  // namespace physics
