/*
 * Declares the box variant of the collider base, which stores nothing but an unscaled local size
 * and supplies the base's shape hooks.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace physics {

// A box of `Size` around `Center`, turned with its transform.
class BoxCollider final : public Collider {
public:
    engine::Vector3 Size() const { return size_; }
    void SetSize(engine::Vector3 size);

protected:
    btCollisionShape* CreateShape(engine::Vector3 lossyScale) const override;
    float Volume(engine::Vector3 lossyScale) const override;
    physics::Bounds ShapeBounds(engine::Vector3 center, engine::Quaternion rotation,
                                engine::Vector3 lossyScale) const override;
    engine::Vector3 ShapeClosestPoint(engine::Vector3 p, engine::Vector3 center,
                                      engine::Quaternion rotation,
                                      engine::Vector3 lossyScale) const override;

private:
    // Half the size times the scale per axis, made positive and held above a small minimum.
    engine::Vector3 HalfExtents(engine::Vector3 lossyScale) const;

    // Full edge lengths before scaling; write it through SetSize so that the shape is marked for
    // rebuilding.
    engine::Vector3 size_{1, 1, 1};
};

}  // namespace physics
