/*
 * Grows a box from points or other boxes, with min > max on any axis marking it as empty. The
 * default corners start that way, so the first Encapsulate replaces them, while Expand and
 * Transformed keep an empty box empty.
 */
#pragma once

#include <algorithm>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector3.h"

namespace render {

// An axis-aligned box given by its minimum and maximum corners. An empty box (nothing added
// yet) has min > max.
struct Bounds {
    engine::Vector3 min{1, 1, 1};
    engine::Vector3 max{-1, -1, -1};

    static Bounds FromMinMax(engine::Vector3 lo, engine::Vector3 hi) { return {lo, hi}; }
    static Bounds FromCenterSize(engine::Vector3 c, engine::Vector3 s) {
        return {c - s * 0.5f, c + s * 0.5f};
    }

    bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    engine::Vector3 Center() const { return (min + max) * 0.5f; }
    engine::Vector3 Size() const { return Empty() ? engine::Vector3{} : max - min; }
    engine::Vector3 Extents() const { return Size() * 0.5f; }

    void Encapsulate(engine::Vector3 p) {
        if (Empty()) {
            min = max = p;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void Encapsulate(const Bounds& b) {
        if (b.Empty()) return;
        // Opposite corners are enough: on an empty box the first sets both corners and the second
        // stretches it.
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    void Expand(float amount) {
        if (Empty()) return;
        engine::Vector3 d{amount, amount, amount};
        min -= d;
        max += d;
    }
    // Borders count as inside; an empty box contains nothing.
    bool Contains(engine::Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    // The box around this box's eight corners after `m`.
    Bounds Transformed(const engine::Matrix4x4& m) const {
        Bounds out;
        if (Empty()) return out;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: i = 5 gives max.x, min.y, max.z. All eight are
            // needed, as a rotation can make any of them outermost.
            engine::Vector3 c{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
            out.Encapsulate(m.MultiplyPoint3x4(c));
        }
        return out;
    }
};

}  // namespace render
