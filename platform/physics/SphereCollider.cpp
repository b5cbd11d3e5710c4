/*
 * Implements a sphere whose collision shape, volume, bounds and closest point all take their size
 * from WorldRadius, so they agree under any scale.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace physics {

namespace {
constexpr float kMinRadius = 1e-4f;
}

// The existing shape has the old radius built in, so it is marked for rebuilding.
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

// Absolute values let mirrored scales work: radius 0.5 at scale (1, -3, 2) gives 1.5. The minimum
// keeps a zero scale from producing an empty sphere.
float SphereCollider::WorldRadius(engine::Vector3 s) const {
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(std::fabs(radius_) * scale, kMinRadius);
}

btCollisionShape* SphereCollider::CreateShape(engine::Vector3 lossyScale) const {
    return new btSphereShape(WorldRadius(lossyScale));
}

float SphereCollider::Volume(engine::Vector3 lossyScale) const {
    float r = WorldRadius(lossyScale);
    return 4.0f / 3.0f * engine::Mathf::PI * r * r * r;
}

physics::Bounds SphereCollider::ShapeBounds(engine::Vector3 center, engine::Quaternion,
                                            engine::Vector3 lossyScale) const {
    float r = WorldRadius(lossyScale);
    return physics::Bounds(center, engine::Vector3{r, r, r} * 2.0f);
}

engine::Vector3 SphereCollider::ShapeClosestPoint(engine::Vector3 p, engine::Vector3 center,
                                                  engine::Quaternion,
                                                  engine::Vector3 lossyScale) const {
    float r = WorldRadius(lossyScale);
    engine::Vector3 d = p - center;
    float dist = d.Magnitude();
    // Points inside are their own closest point. As r is positive, this also keeps a zero distance
    // out of the division below.
    if (dist <= r) return p;
    return center + d * (r / dist);
}

}  // namespace physics
