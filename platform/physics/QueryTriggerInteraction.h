#pragma once

namespace physics {

// Whether a raycast or overlap query reports trigger colliders.
enum class QueryTriggerInteraction {
    Collide,  // triggers are hit like solid colliders
    Ignore,   // triggers are skipped
};

}  // namespace physics
