#pragma once

#include "platform/physics/Joint.h"

namespace physics {

// Welds its body to the connected body (or the world) in their relative pose.
class FixedJoint final : public Joint {
protected:
    btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                                        const btTransform& frameInB) const override;
};

}  // namespace physics
