/*
 * Holds a body's settings, velocities and accumulated forces on the component side and mirrors
 * them into a Bullet body while one exists. Enabling registers the component with the current
 * world, but the Bullet body may be built later, so most methods branch on InWorld(): before that
 * they work on stored fields or the transform, afterwards on Bullet. Continuous forces gather in
 * accumulators until a step, while impulses and velocity changes act on the velocity at once. Pose
 * setters write the transform first and then teleport the body.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

using engine::Quaternion;
using engine::Vector3;

namespace {
// Creation order of bodies; ties in the write-back order are broken by it.
uint32_t g_nextBodySerial = 1;
// Keeps mass_ above zero, because AddForce divides impulses by it.
constexpr float kMinMass = 1e-7f;

bool IsZero(Vector3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}
}  // namespace

// The serial is taken at construction, so disabling and enabling a body keeps its place in the
// order.
Rigidbody::Rigidbody() : serial_(g_nextBodySerial++) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Register(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Unregister(this);
}

// Registration sets world_ before body_ necessarily exists, so both are tested; code guarded by
// this may dereference either.
bool Rigidbody::InWorld() const {
    return world_ && body_;
}

// Forces pending builds to happen now, even from const getters. Returns false when the body is
// unregistered or still has no Bullet body, so callers must check before using body_.
bool Rigidbody::EnsureBuilt() const {
    if (!world_) return false;
    world_->EnsureBuilt();
    return body_ != nullptr;
}

const std::vector<Collider*>& Rigidbody::Colliders() const {
    EnsureBuilt();
    return members_;
}

// Drops the components along frozen world axes: with only Y frozen, (3, 4, 5) becomes (3, 0, 5).
Vector3 Rigidbody::MaskLinear(Vector3 v) const {
    using RC = RigidbodyConstraints;
    if (HasAll(constraints_, RC::FreezePositionX)) v.x = 0;
    if (HasAll(constraints_, RC::FreezePositionY)) v.y = 0;
    if (HasAll(constraints_, RC::FreezePositionZ)) v.z = 0;
    return v;
}

Vector3 Rigidbody::MaskAngular(Vector3 w) const {
    using RC = RigidbodyConstraints;
    if (HasAll(constraints_, RC::FreezeRotationX)) w.x = 0;
    if (HasAll(constraints_, RC::FreezeRotationY)) w.y = 0;
    if (HasAll(constraints_, RC::FreezeRotationZ)) w.z = 0;
    return w;
}

// --- settings --------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    // std::max returns its first argument when the comparison with NaN is false, so NaN gets
    // through the line above and is caught here.
    if (!(mass_ > 0)) mass_ = kMinMass;  // NaN
    if (InWorld()) world_->ApplyBodySettings(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (InWorld()) world_->ApplyBodySettings(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (InWorld()) world_->ApplyBodySettings(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (InWorld()) world_->ApplyBodySettings(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (InWorld()) world_->ApplyBodyType(*this);
}

// Masks the stored and the live velocities, since the getters read one or the other depending on
// InWorld(). Otherwise motion along a newly frozen axis would remain.
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    velocity_ = MaskLinear(velocity_);
    angularVelocity_ = MaskAngular(angularVelocity_);
    if (!InWorld()) return;
    world_->ApplyBodySettings(*this);
    body_->setLinearVelocity(ToBt(MaskLinear(FromBt(body_->getLinearVelocity()))));
    body_->setAngularVelocity(ToBt(MaskAngular(FromBt(body_->getAngularVelocity()))));
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}

// --- velocity and forces ---------------------------------------------------------------------

Vector3 Rigidbody::Velocity() const {
    return InWorld() ? FromBt(body_->getLinearVelocity()) : velocity_;
}

Vector3 Rigidbody::AngularVelocity() const {
    return InWorld() ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    v = MaskLinear(v);
    if (!InWorld()) {
        velocity_ = v;
        return;
    }
    if (isKinematic_) return;  // a kinematic body's velocity comes from its moves
    body_->setLinearVelocity(ToBt(v));
    // Writing zero leaves a sleeping body asleep; any other velocity must wake it, or Bullet would
    // not move it.
    if (!IsZero(v)) body_->activate(true);
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    w = MaskAngular(w);
    if (!InWorld()) {
        angularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    if (!IsZero(w)) body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!InWorld())
        return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - WorldCenterOfMass());
    // Bullet expects the offset from the centre of mass in world axes, despite the method's name.
    // Spin (0, 2, 0) at offset (3, 0, 0) adds (0, 0, -6) to the linear velocity.
    return FromBt(
        body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// Needs registration only, so forces can gather before the Bullet body is built. With mass 2, a
// value of 10 adds 10 to force_ as Force and 20 as Acceleration, or adds 5 to the velocity as
// Impulse and 10 as VelocityChange.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!world_ || isKinematic_ || IsZero(force)) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            WakeUp();
            break;
        case ForceMode::Acceleration:
            force_ += force * mass_;
            WakeUp();
            break;
        case ForceMode::Impulse:
            SetVelocity(Velocity() + MaskLinear(force / mass_));
            break;
        case ForceMode::VelocityChange:
            SetVelocity(Velocity() + MaskLinear(force));
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!world_ || isKinematic_ || IsZero(torque)) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            WakeUp();
            break;
        case ForceMode::Acceleration:
            // Kept apart from torque_ because turning it into a torque takes the inertia tensor,
            // not just the mass.
            angularAcceleration_ += torque;
            WakeUp();
            break;
        case ForceMode::Impulse:
            // The velocity change depends on the body's inertia, so the Bullet body must exist
            // first; if none can be built, the impulse is dropped.
            if (EnsureBuilt()) {
                body_->applyTorqueImpulse(ToBt(torque));
                body_->activate(true);
            }
            break;
        case ForceMode::VelocityChange:
            SetAngularVelocity(AngularVelocity() + MaskAngular(torque));
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!world_ || isKinematic_ || IsZero(force)) return;
    // Builds first so that the arm is measured from Bullet's centre of mass rather than from the
    // stored local one.
    EnsureBuilt();
    Vector3 arm = position - WorldCenterOfMass();
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            Vector3 f = mode == ForceMode::Force ? force : force * mass_;
            force_ += f;
            torque_ += Vector3::Cross(arm, f);
            WakeUp();
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // Converts to a true impulse so the linear and angular parts agree. With mass 2, a
            // change of (0, 0, 3) at arm (1, 0, 0) gives j = (0, 0, 6): AddForce divides it back
            // to 3, and the angular impulse is (0, -6, 0).
            Vector3 j = mode == ForceMode::Impulse ? force : force * mass_;
            AddForce(j, ForceMode::Impulse);
            AddTorque(Vector3::Cross(arm, j), ForceMode::Impulse);
            break;
        }
    }
}

// --- sleep -----------------------------------------------------------------------------------

void Rigidbody::Sleep() {
    // Pending forces are dropped too, or they would still be waiting for the next step.
    force_ = torque_ = angularAcceleration_ = Vector3::Zero();
    velocity_ = angularVelocity_ = Vector3::Zero();
    if (!InWorld() || isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (InWorld() && !isKinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return InWorld() && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

// --- pose ------------------------------------------------------------------------------------

Vector3 Rigidbody::Position() const {
    if (!InWorld()) return transform()->Position();
    // Bullet's pose is that of the centre-of-mass frame, so the inverse offset recovers the
    // transform's pose. With an unrotated body and a centre of mass at local (0, 1, 0), Bullet's
    // (5, 1, 0) gives (5, 0, 0).
    return FromBt((body_->getWorldTransform() * PhysicsWorld::ToPrincipal(*this)).getOrigin());
}

Quaternion Rigidbody::Rotation() const {
    if (!InWorld()) return transform()->Rotation();
    return FromBt((body_->getWorldTransform() * PhysicsWorld::ToPrincipal(*this)).getRotation());
}

void Rigidbody::SetPosition(Vector3 p) {
    engine::Transform* t = transform();
    t->SetPosition(p);
    if (!InWorld()) return;
    world_->TeleportBody(*this, t->Position(), t->Rotation());
    // Read after the write above, this marks the change as already in Bullet, so a sync need not
    // treat it as a new outside move.
    syncedVersion_ = t->Version();
}

void Rigidbody::SetRotation(Quaternion r) {
    engine::Transform* t = transform();
    t->SetRotation(r);
    if (!InWorld()) return;
    world_->TeleportBody(*this, t->Position(), t->Rotation());
    syncedVersion_ = t->Version();
}

// Teleports at once unless the body is a registered kinematic one; then the target is only stored,
// and a later call before it is used replaces it. The separate flag lets any position, the origin
// included, be a target.
void Rigidbody::MovePosition(Vector3 p) {
    if (!world_ || !isKinematic_) {
        SetPosition(p);
        return;
    }
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion r) {
    if (!world_ || !isKinematic_) {
        SetRotation(r);
        return;
    }
    moveRotation_ = r.Normalized();
    hasMoveRotation_ = true;
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (InWorld()) return FromBt(body_->getCenterOfMassPosition());
    // Rotates the local centre by the transform but applies no scale to it.
    return transform()->Position() + transform()->Rotation() * comLocal_;
}

}  // namespace physics
