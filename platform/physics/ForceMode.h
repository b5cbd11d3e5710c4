#pragma once

namespace physics {

// How Rigidbody::AddForce / AddTorque apply their vector.
enum class ForceMode {
    Force,           // accumulates and acts over the next fixed step: dv = F * dt / m
    Acceleration,    // like Force, ignoring mass: dv = a * dt
    Impulse,         // at once: dv = J / m
    VelocityChange,  // at once, ignoring mass: dv = v
};

}  // namespace physics
