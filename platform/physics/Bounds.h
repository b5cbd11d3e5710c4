#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/Vector3.h"

namespace physics {

// An axis-aligned box in world space: a centre and the half size along each axis.
struct Bounds {
    engine::Vector3 center;
    engine::Vector3 extents;

    Bounds() = default;
    // Built from the centre and the full size, as a designer writes it.
    Bounds(engine::Vector3 center_, engine::Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(engine::Vector3 min, engine::Vector3 max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    engine::Vector3 Size() const { return extents * 2.0f; }
    engine::Vector3 Min() const { return center - extents; }
    engine::Vector3 Max() const { return center + extents; }

    bool Contains(engine::Vector3 p) const {
        engine::Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
               std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
    }
    // The point of the box nearest to p (p itself when inside).
    engine::Vector3 ClosestPoint(engine::Vector3 p) const {
        engine::Vector3 lo = Min(), hi = Max();
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y),
                std::clamp(p.z, lo.z, hi.z)};
    }
    float SqrDistance(engine::Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
    void Encapsulate(engine::Vector3 p) {
        engine::Vector3 lo = Min(), hi = Max();
        *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                           {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
};

}  // namespace physics
