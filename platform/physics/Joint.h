#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace physics {

class PhysicsWorld;
class Rigidbody;

// Base of the joints. A joint binds the Rigidbody on its own object to its connected body (or,
// when none was ever given, to the world) at an anchor. The connected side's anchor is taken
// from the pose at the moment the joint first comes into the world, so build ragdolls in their
// rest pose. The joint works while at least one of the two bodies is dynamic; between two
// kinematic bodies it rests, and it picks up again when either turns dynamic.
class Joint : public engine::Component {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // Anchor point and main axis in the object's local space (the anchor scales with it).
    engine::Vector3 Anchor() const { return anchor_; }
    void SetAnchor(engine::Vector3 a);
    engine::Vector3 Axis() const { return axis_; }
    void SetAxis(engine::Vector3 a);
    // Whether the two joined bodies collide with each other (default false).
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // True while the joint holds in the simulation.
    bool IsConnected() const;

    bool WantsFrameCallbacks() const override { return false; }

protected:
    Joint();
    // The joint frame's second axis, in local space (x = Axis, y = this, z = x cross y).
    virtual engine::Vector3 SecondaryAxis() const { return {0, 1, 0}; }
    // The Bullet constraint joining body a (the connected side) to body b at the joint frame,
    // given in each body's centre-of-mass frame. The caller owns it.
    virtual btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                const btTransform& frameInA,
                                                const btTransform& frameInB) const = 0;
    // Remakes the constraint before the next step (after a limit change).
    void Rebuild();
    // Also takes the connected side's frame afresh from the pose (after an anchor or axis
    // change).
    void MarkFramesDirty();

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;

    engine::Ref<Rigidbody> connectedBody_;
    bool hasConnectedBody_ = false;
    engine::Vector3 anchor_;
    engine::Vector3 axis_{1, 0, 0};
    bool enableCollision_ = false;

    // --- world bookkeeping (PhysicsWorld only) ---
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* builtBody_ = nullptr;  // the bodies the live constraint joins
    Rigidbody* builtConnected_ = nullptr;
    bool needsBuild_ = true;
    bool reportedMissingBody_ = false;
    // The connected side's frame: in the connected body's local space (anchor unscaled) or in
    // world space for a joint to the world. Known after the first build.
    bool connectedFrameKnown_ = false;
    engine::Vector3 connectedAnchor_;
    engine::Quaternion connectedRotation_;
};

}  // namespace physics
