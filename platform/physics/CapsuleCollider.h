#pragma once

#include "platform/physics/Collider.h"

namespace physics {

// A capsule around `Center` lying along local axis `Direction` (0 = x, 1 = y, 2 = z): `Height`
// is the full length including both caps (never less than the diameter).
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int axis);  // 0, 1 or 2; anything else is refused with a warning

protected:
    btCollisionShape* CreateShape(engine::Vector3 lossyScale) const override;
    float Volume(engine::Vector3 lossyScale) const override;
    physics::Bounds ShapeBounds(engine::Vector3 center, engine::Quaternion rotation,
                                engine::Vector3 lossyScale) const override;
    engine::Vector3 ShapeClosestPoint(engine::Vector3 p, engine::Vector3 center,
                                      engine::Quaternion rotation,
                                      engine::Vector3 lossyScale) const override;

private:
    struct Dimensions {
        float radius;
        float halfSegment;  // half the length of the straight part
    };
    Dimensions WorldDimensions(engine::Vector3 lossyScale) const;
    engine::Vector3 AxisVector() const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace physics
