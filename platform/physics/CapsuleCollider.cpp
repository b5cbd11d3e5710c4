/*
 * Models a capsule as a straight segment with a radius around it, and derives the shape, volume,
 * bounds and closest point from that pair. WorldDimensions is the common first step: it applies
 * the scale and settles how height and radius limit each other. The setters store raw values and
 * mark the shape for rebuilding, so negative or too short sizes are dealt with when the dimensions
 * are read.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"

namespace physics {

namespace {
constexpr float kMinRadius = 1e-4f;
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    // direction_ is used as a vector index and in the modulo below, so a bad axis must not be
    // stored.
    if (axis < 0 || axis > 2) {
        engine::Log::Warning("CapsuleCollider direction " + std::to_string(axis) +
                             " is not an axis (0, 1 or 2); keeping " + std::to_string(direction_));
        return;
    }
    direction_ = axis;
    MarkShapeDirty();
}

engine::Vector3 CapsuleCollider::AxisVector() const {
    engine::Vector3 a;
    a[direction_] = 1.0f;
    return a;
}

CapsuleCollider::Dimensions CapsuleCollider::WorldDimensions(engine::Vector3 s) const {
    float along = std::fabs(s[direction_]);
    // The modulo picks the two axes other than direction_: for direction 2 they are 0 and 1.
    float across = std::max(std::fabs(s[(direction_ + 1) % 3]), std::fabs(s[(direction_ + 2) % 3]));
    float r = std::max(std::fabs(radius_) * across, kMinRadius);
    // Half the height can't drop below the radius, so the segment is never negative and a short
    // capsule becomes a sphere. Radius 0.5 and height 2 along y at scale {3, 2, 1} give r = 1.5,
    // half = 2 and a half segment of 0.5.
    float half = std::max(std::fabs(height_) * along * 0.5f, r);
    return {r, half - r};
}

btCollisionShape* CapsuleCollider::CreateShape(engine::Vector3 lossyScale) const {
    Dimensions d = WorldDimensions(lossyScale);
    // Bullet takes the distance between the cap centres, not the full height; its plain
    // btCapsuleShape lies along y.
    float straight = 2.0f * d.halfSegment;
    switch (direction_) {
        case 0:
            return new btCapsuleShapeX(d.radius, straight);
        case 2:
            return new btCapsuleShapeZ(d.radius, straight);
        default:
            return new btCapsuleShape(d.radius, straight);
    }
}

float CapsuleCollider::Volume(engine::Vector3 lossyScale) const {
    Dimensions d = WorldDimensions(lossyScale);
    float r2 = d.radius * d.radius;
    // A cylinder of the straight length plus one full sphere made by the two caps.
    return engine::Mathf::PI * r2 * (2.0f * d.halfSegment + 4.0f / 3.0f * d.radius);
}

physics::Bounds CapsuleCollider::ShapeBounds(engine::Vector3 center, engine::Quaternion rotation,
                                             engine::Vector3 lossyScale) const {
    Dimensions d = WorldDimensions(lossyScale);
    engine::Vector3 axis = rotation * AxisVector() * d.halfSegment;
    physics::Bounds b;
    b.center = center;
    b.extents = {std::fabs(axis.x) + d.radius, std::fabs(axis.y) + d.radius,
                 std::fabs(axis.z) + d.radius};
    return b;
}

engine::Vector3 CapsuleCollider::ShapeClosestPoint(engine::Vector3 p, engine::Vector3 center,
                                                   engine::Quaternion rotation,
                                                   engine::Vector3 lossyScale) const {
    Dimensions d = WorldDimensions(lossyScale);
    engine::Vector3 axis = rotation * AxisVector();
    float t = std::clamp(engine::Vector3::Dot(p - center, axis), -d.halfSegment, d.halfSegment);
    engine::Vector3 onSegment = center + axis * t;
    engine::Vector3 off = p - onSegment;
    float dist = off.Magnitude();
    if (dist <= d.radius) return p;
    // dist is above the radius here, and the radius is at least kMinRadius, so the division can't
    // be by zero.
    return onSegment + off * (d.radius / dist);
}

}  // namespace physics
