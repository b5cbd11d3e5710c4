#pragma once

#include "platform/engine/Vector3.h"

namespace render {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction{0, 0, 1};

    engine::Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace render
