#include "platform/physics/CharacterJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>

#include "platform/engine/Mathf.h"

namespace physics {

namespace {
// Swing 1 is the middle angle of the joint's x-y-z decomposition, which Bullet can only hold
// short of a right angle.
constexpr float kMaxSwing1 = 85.0f;
constexpr float kMaxAngle = 177.0f;
}  // namespace

void CharacterJoint::SetSwingAxis(engine::Vector3 a) {
    swingAxis_ = a;
    MarkFramesDirty();
}

void CharacterJoint::SetLowTwistLimit(float degrees) {
    lowTwist_ = degrees;
    RefreshLimits();
}

void CharacterJoint::SetHighTwistLimit(float degrees) {
    highTwist_ = degrees;
    RefreshLimits();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
    swing1_ = degrees;
    RefreshLimits();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
    swing2_ = degrees;
    RefreshLimits();
}

void CharacterJoint::ApplyLimits(btGeneric6DofSpring2Constraint& c) const {
    using engine::Mathf;
    float low = std::clamp(std::min(lowTwist_, highTwist_), -kMaxAngle, kMaxAngle);
    float high = std::clamp(std::max(lowTwist_, highTwist_), -kMaxAngle, kMaxAngle);
    float s1 = std::clamp(std::fabs(swing1_), 0.0f, kMaxSwing1);
    float s2 = std::clamp(std::fabs(swing2_), 0.0f, kMaxAngle);
    // Bullet measures the angles the other way round: our twist t is its -t.
    c.setAngularLowerLimit(
        btVector3(-high * Mathf::Deg2Rad, -s1 * Mathf::Deg2Rad, -s2 * Mathf::Deg2Rad));
    c.setAngularUpperLimit(
        btVector3(-low * Mathf::Deg2Rad, s1 * Mathf::Deg2Rad, s2 * Mathf::Deg2Rad));
}

}  // namespace physics
