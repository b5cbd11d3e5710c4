#include "platform/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace physics {

void FixedJoint::ApplyLimits(btGeneric6DofSpring2Constraint& c) const {
    c.setAngularLowerLimit(btVector3(0, 0, 0));
    c.setAngularUpperLimit(btVector3(0, 0, 0));
}

}  // namespace physics
