#pragma once

#include "platform/physics/Joint.h"

namespace physics {

// Welds its body to the connected body (or the world) in their relative pose.
class FixedJoint final : public Joint {
protected:
    void ApplyLimits(btGeneric6DofSpring2Constraint& c) const override;
};

}  // namespace physics
