#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

class btCompoundShape;
class btRigidBody;

namespace physics {

class Collider;
class PhysicsWorld;

// A simulated body. Its colliders are the solid colliders on its object and below it (down to
// the next body). The body's frame is its transform; its centre of mass and inertia come from
// the colliders (uniform density).
//
// Dynamic bodies are moved by the simulation, which writes their pose to the transform after
// every step; setting the transform teleports the body and keeps its velocity. Kinematic
// bodies follow their transform: a transform change is a teleport (no velocity, no push), while
// MovePosition / MoveRotation sweep the body over the next step with the matching velocity, so
// it pushes dynamic bodies it meets. A body leaving the world (disabled, or its object
// deactivated) loses its velocity and pending forces.
class Rigidbody : public engine::Component {
public:
    // Body speeds below these for kTimeToSleep seconds put a body (and whatever rests on or
    // hangs from it) to sleep.
    static constexpr float kSleepLinearSpeed = 0.1f;           // units per second
    static constexpr float kSleepAngularSpeed = 0.2f;          // radians per second
    static constexpr float kTimeToSleep = 0.5f;                // seconds
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;  // radians per second

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);  // clamped to at least 1e-7
    // Velocity damping per second: each step v *= 1 / (1 + drag * dt).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return isKinematic_; }
    // Switching keeps the pose. To dynamic: the body starts with the velocity it had as a
    // kinematic body (zero unless it was swept by MovePosition). To kinematic: velocity zero.
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // Linear velocity of the centre of mass and angular velocity (radians per second), world.
    engine::Vector3 Velocity() const;
    void SetVelocity(engine::Vector3 v);  // frozen axes are dropped; wakes the body
    engine::Vector3 AngularVelocity() const;
    void SetAngularVelocity(engine::Vector3 w);
    // Velocity of a world point moving with the body.
    engine::Vector3 GetPointVelocity(engine::Vector3 worldPoint) const;

    void AddForce(engine::Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(engine::Vector3 torque, ForceMode mode = ForceMode::Force);
    // A force applied at a world point: the force plus the torque about the centre of mass.
    void AddForceAtPosition(engine::Vector3 force, engine::Vector3 position,
                            ForceMode mode = ForceMode::Force);

    // Sleep stops a dynamic body at once (velocity and pending forces cleared) until something
    // wakes it: WakeUp, a force, a velocity, a teleport or a contact with an awake body.
    // Kinematic bodies never sleep.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Pose of the body's transform as the simulation knows it.
    engine::Vector3 Position() const;
    engine::Quaternion Rotation() const;
    void SetPosition(engine::Vector3 p);  // teleport now
    void SetRotation(engine::Quaternion r);
    void MovePosition(engine::Vector3 p);  // kinematic: swept over the next step; else teleport
    void MoveRotation(engine::Quaternion r);
    // Centre of mass, in the transform's local (unscaled, rigid) frame and in world space.
    engine::Vector3 CenterOfMass() const { return comLocal_; }
    engine::Vector3 WorldCenterOfMass() const;

    // The solid colliders that make up this body, in creation order.
    const std::vector<Collider*>& Colliders() const;

    bool WantsFrameCallbacks() const override { return false; }

protected:
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class Collider;
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Joint;

    bool InWorld() const;  // registered and built in Bullet
    bool IsDynamicInWorld() const { return InWorld() && !isKinematic_; }
    bool EnsureBuilt() const;  // builds pending Bullet state; false when not registered
    engine::Vector3 MaskLinear(engine::Vector3 v) const;
    engine::Vector3 MaskAngular(engine::Vector3 w) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    // Velocity kept while the body is not in the world.
    engine::Vector3 velocity_;
    engine::Vector3 angularVelocity_;

    // --- world bookkeeping (PhysicsWorld only) ---
    PhysicsWorld* world_ = nullptr;
    uint32_t serial_;
    int depth_ = 0;  // hierarchy depth: parents are written back before children
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> members_;
    uint32_t memberLayers_ = 0;  // layers of the members, one bit each
    bool needsBuild_ = true;
    engine::Vector3 comLocal_;         // principal frame of the compound, relative to the
    engine::Quaternion principalRot_;  // transform's rigid frame
    // The same frame as Bullet takes it and its inverse, made once per build rather than at
    // every teleport and write-back.
    btTransform principal_ = btTransform::getIdentity();
    btTransform toPrincipal_ = btTransform::getIdentity();
    engine::Vector3 inertiaPerMass_{0.1f, 0.1f, 0.1f};
    unsigned syncedVersion_ = 0;
    // Force and torque for the next step (world space).
    engine::Vector3 force_;
    engine::Vector3 torque_;
    engine::Vector3 angularAcceleration_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    engine::Vector3 movePosition_;
    engine::Quaternion moveRotation_;
    // Snapshot taken before a step.
    engine::Vector3 preStepVelocity_;
    engine::Vector3 preStepCom_;
    engine::Quaternion preStepRotation_;
    bool activeBeforeStep_ = false;
    float dampingDt_ = 0;  // step length the Bullet damping was derived for
};

}  // namespace physics
