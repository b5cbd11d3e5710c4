#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace physics {
class Rigidbody;
}

namespace ragdoll {

// Holds a character's dynamic root body planted while it is not under its own control (waiting
// for the fight, lying down, getting up). While enabled, each physics step it looks for ground
// right below the body; standing on ground, the body's horizontal motion is braked to a stop at
// GroundBrake units per second per second. It never pushes, and a body in the air, a kinematic
// body or a disabled controller is left alone. Whether it is enabled is what the game reads as
// "getting up".
class RigidbodyCharacterController : public engine::Component {
public:
    // The body it holds: the one on its own object when unset.
    engine::Ref<physics::Rigidbody> Body;
    float GroundBrake = 6.0f;
    // Ground counts when it is at most this far below the body's origin.
    float GroundProbe = 0.08f;
    // Layers that count as ground (the body's own layer is always left out).
    int GroundMask = ~(1 << 2);

    // Ground was found below the body at the last physics step.
    bool IsGrounded() const { return grounded_; }

    void Awake() override;
    void OnDisable() override { grounded_ = false; }
    void FixedUpdate() override;

private:
    bool grounded_ = false;
};

}  // namespace ragdoll
