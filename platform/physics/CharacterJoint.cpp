#include "platform/physics/CharacterJoint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace physics {

namespace {
constexpr float kMaxSwing = 175.0f;
constexpr float kMaxTwistRange = 350.0f;
}  // namespace

void CharacterJoint::SetSwingAxis(engine::Vector3 a) {
    swingAxis_ = a;
    MarkFramesDirty();
}

void CharacterJoint::SetLowTwistLimit(float degrees) {
    lowTwist_ = degrees;
    Rebuild();
}

void CharacterJoint::SetHighTwistLimit(float degrees) {
    highTwist_ = degrees;
    Rebuild();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
    swing1_ = degrees;
    Rebuild();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
    swing2_ = degrees;
    Rebuild();
}

btTypedConstraint* CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                    const btTransform& frameInA,
                                                    const btTransform& frameInB) const {
    using engine::Mathf;
    float low = std::min(lowTwist_, highTwist_);
    float high = std::max(lowTwist_, highTwist_);
    float range = std::min(high - low, kMaxTwistRange);
    // The cone-twist twist range is symmetric about the frames' rest: turn the connected
    // side's frame to the middle of [low, high] so the range lands where it belongs.
    float middle = (low + high) * 0.5f;
    btTransform frameA = frameInA;
    frameA.setRotation(frameInA.getRotation() *
                       btQuaternion(btVector3(1, 0, 0), middle * Mathf::Deg2Rad));
    auto* c = new btConeTwistConstraint(a, b, frameA, frameInB);
    // Bullet's swing span 1 is about the frame's z axis, span 2 about its y axis.
    float s1 = std::clamp(std::fabs(swing1_), 0.0f, kMaxSwing);
    float s2 = std::clamp(std::fabs(swing2_), 0.0f, kMaxSwing);
    c->setLimit(s2 * Mathf::Deg2Rad, s1 * Mathf::Deg2Rad, range * 0.5f * Mathf::Deg2Rad);
    return c;
}

}  // namespace physics
