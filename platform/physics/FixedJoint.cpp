/*
 * Builds the weld as a six-degree-of-freedom constraint whose linear and angular limits are all
 * zero.
 */
#include "platform/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace physics {

btTypedConstraint* FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                const btTransform& frameInA,
                                                const btTransform& frameInB) const {
    auto* c = new btGeneric6DofSpring2Constraint(a, b, frameInA, frameInB, RO_XYZ);
    const btVector3 zero(0, 0, 0);
    // Equal lower and upper limits lock an axis in Bullet; a lower limit above the upper would
    // free it.
    c->setLinearLowerLimit(zero);
    c->setLinearUpperLimit(zero);
    c->setAngularLowerLimit(zero);
    c->setAngularUpperLimit(zero);
    return c;
}

}  // namespace physics
