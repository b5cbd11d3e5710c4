#pragma once

#include "platform/physics/Collider.h"

namespace physics {

// A sphere of `Radius` around `Center`; the radius scales by the largest axis of the scale.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    btCollisionShape* CreateShape(engine::Vector3 lossyScale) const override;
    float Volume(engine::Vector3 lossyScale) const override;
    physics::Bounds ShapeBounds(engine::Vector3 center, engine::Quaternion rotation,
                                engine::Vector3 lossyScale) const override;
    engine::Vector3 ShapeClosestPoint(engine::Vector3 p, engine::Vector3 center,
                                      engine::Quaternion rotation,
                                      engine::Vector3 lossyScale) const override;

private:
    float WorldRadius(engine::Vector3 lossyScale) const;

    float radius_ = 0.5f;
};

}  // namespace physics
