/*
 * Turns the box's local size into the shape, volume, bounds and closest point that the collider
 * base asks for. Each of these starts from HalfExtents, so they agree on the same scaled box,
 * including its minimum thickness. Nothing is cached here: the pose and scale come in with each
 * call, and a size change just marks the shape for rebuilding.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/physics/BulletMath.h"

namespace physics {

namespace {
// Keeps a box with a zero size or scale from collapsing to a flat or empty shape.
constexpr float kMinHalfExtent = 1e-4f;
}

void BoxCollider::SetSize(engine::Vector3 size) {
    size_ = size;
    MarkShapeDirty();
}

engine::Vector3 BoxCollider::HalfExtents(engine::Vector3 s) const {
    auto half = [](float size, float scale) {
        // The absolute value makes mirrored scales work: size 2 at scale -3 gives a half extent of
        // 3.
        return std::max(std::fabs(size * scale) * 0.5f, kMinHalfExtent);
    };
    return {half(size_.x, s.x), half(size_.y, s.y), half(size_.z, s.z)};
}

btCollisionShape* BoxCollider::CreateShape(engine::Vector3 lossyScale) const {
    return new btBoxShape(ToBt(HalfExtents(lossyScale)));
}

float BoxCollider::Volume(engine::Vector3 lossyScale) const {
    engine::Vector3 h = HalfExtents(lossyScale);
    return 8.0f * h.x * h.y * h.z;
}

physics::Bounds BoxCollider::ShapeBounds(engine::Vector3 center, engine::Quaternion rotation,
                                         engine::Vector3 lossyScale) const {
    engine::Vector3 h = HalfExtents(lossyScale);
    engine::Vector3 ax = rotation * engine::Vector3{h.x, 0, 0};
    engine::Vector3 ay = rotation * engine::Vector3{0, h.y, 0};
    engine::Vector3 az = rotation * engine::Vector3{0, 0, h.z};
    physics::Bounds b;
    b.center = center;
    // Each world extent sums the reach of the three turned half axes. A box with half extents of 1
    // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
    b.extents = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                 std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                 std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return b;
}

engine::Vector3 BoxCollider::ShapeClosestPoint(engine::Vector3 p, engine::Vector3 center,
                                               engine::Quaternion rotation,
                                               engine::Vector3 lossyScale) const {
    engine::Vector3 h = HalfExtents(lossyScale);
    engine::Vector3 local = engine::Quaternion::Inverse(rotation) * (p - center);
    // An inside point goes back untouched, free of rounding from the trip through local space.
    if (std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z)
        return p;
    engine::Vector3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                            std::clamp(local.z, -h.z, h.z)};
    return center + rotation * clamped;
}

}  // namespace physics
