#pragma once

#include "platform/engine/Vector3.h"

namespace engine {
class Transform;
}

namespace physics {

class Collider;
class Rigidbody;

// The nearest hit of a ray.
struct RaycastHit {
    engine::Vector3 point;
    engine::Vector3 normal;  // surface normal at the hit, facing the ray's origin
    float distance = 0;      // from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;          // the collider's body, or null
    engine::Transform* transform = nullptr;  // the collider's transform
};

}  // namespace physics
