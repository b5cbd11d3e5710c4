#pragma once

#include "platform/engine/Vector3.h"

namespace physics {

class Collider;

// One point of a contact, seen from the collider that receives the callback.
struct ContactPoint {
    engine::Vector3 point;   // world position, midway between the two surfaces
    engine::Vector3 normal;  // unit normal pointing from the other collider towards this one
    float separation = 0;    // distance between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace physics
