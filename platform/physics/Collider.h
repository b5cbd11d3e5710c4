#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace physics {

class PhysicsWorld;
class Rigidbody;

// Base of the box, sphere and capsule colliders. A collider takes part in physics while it is
// enabled on an active object. Where it lives follows the hierarchy:
//   - a solid collider on an object with a Rigidbody, or under an ancestor with one, is part of
//     the nearest such body (the body is the compound of all its colliders);
//   - a trigger is always its own volume following its transform; under a body it reports that
//     body as attached and never touches the body's own colliders;
//   - a collider with no body above it is static; moving its transform moves it.
// Shapes scale with the transform's lossy scale: boxes per axis, spheres by the largest axis,
// capsules by the axis they lie along (height) and the larger of the other two (radius).
class Collider : public engine::Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    engine::Vector3 Center() const { return center_; }
    void SetCenter(engine::Vector3 c);

    // World-space axis-aligned box around the shape, from the current transform.
    physics::Bounds Bounds() const;
    // The point of the shape nearest to p, in world space; p itself when p is inside.
    engine::Vector3 ClosestPoint(engine::Vector3 p) const;
    engine::Vector3 ClosestPointOnBounds(engine::Vector3 p) const {
        return Bounds().ClosestPoint(p);
    }

    // The body this collider moves with: the nearest Rigidbody on its object or above it, or
    // null (static, or not in the world).
    Rigidbody* AttachedRigidbody() const;

    // World pose of the shape's centre.
    engine::Vector3 WorldCenter() const;
    engine::Quaternion WorldRotation() const;

    bool WantsFrameCallbacks() const override { return false; }

protected:
    Collider();

    // Shape hooks. Sizes are in world units for the given lossy scale; the shape's frame is the
    // world centre and rotation of the collider.
    virtual btCollisionShape* CreateShape(engine::Vector3 lossyScale) const = 0;
    virtual float Volume(engine::Vector3 lossyScale) const = 0;
    virtual physics::Bounds ShapeBounds(engine::Vector3 center, engine::Quaternion rotation,
                                        engine::Vector3 lossyScale) const = 0;
    virtual engine::Vector3 ShapeClosestPoint(engine::Vector3 p, engine::Vector3 center,
                                              engine::Quaternion rotation,
                                              engine::Vector3 lossyScale) const = 0;

    // Subclasses call this when a dimension changes; the shape is rebuilt before the next step.
    void MarkShapeDirty();

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    enum class Slot { None, Member, Own };

    bool isTrigger_ = false;
    engine::Vector3 center_;

    // --- world bookkeeping (PhysicsWorld only) ---
    PhysicsWorld* world_ = nullptr;  // set while registered
    uint32_t serial_;                // creation order; orders pairs and events
    Slot slot_ = Slot::None;
    Rigidbody* attachedBody_ = nullptr;
    Rigidbody* memberOf_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // Own slot only
    engine::Vector3 builtScale_;
    bool shapeDirty_ = true;
    bool inBulletWorld_ = false;
    unsigned syncedVersion_ = 0;
    int cachedLayer_ = 0;
    int ignoreCount_ = 0;  // pairs ignored through Physics::IgnoreCollision
    // Member slot: pose of the shape relative to the body's transform (rigid part).
    engine::Vector3 memberPosition_;
    engine::Quaternion memberRotation_;
    int childIndex_ = -1;
};

}  // namespace physics
