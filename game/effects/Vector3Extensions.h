#pragma once

#include "platform/engine/Vector3.h"

namespace GameLib {

// Small vector helpers: flattening onto the planes of the world axes and distance tests.
struct Vector3Extensions {
    static engine::Vector3 GetXY(engine::Vector3 v) { return {v.x, v.y, 0.0f}; }
    static engine::Vector3 GetXZ(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
    static engine::Vector3 GetYZ(engine::Vector3 v) { return {0.0f, v.y, v.z}; }
    static engine::Vector3 CopyValue(engine::Vector3 v) { return v; }
    // a and b are closer than `range` (strictly).
    static bool InRange(engine::Vector3 a, engine::Vector3 b, float range);
    static float SqrDistance(engine::Vector3 a, engine::Vector3 b);
    static float Distance(engine::Vector3 a, engine::Vector3 b);
};

}  // namespace GameLib
