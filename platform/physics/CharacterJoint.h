#pragma once

#include "platform/physics/Joint.h"

namespace physics {

// A ball joint with limits for ragdoll limbs, on Bullet's cone-twist constraint. Twist is the
// turn about Axis, between the low and high limits; the swing of Axis is held inside an
// elliptic cone reaching swing 1 when turning about SwingAxis and swing 2 when turning about
// the third axis (Axis cross SwingAxis). All limits in degrees (swings up to 175, a twist range
// up to 350).
class CharacterJoint final : public Joint {
public:
    engine::Vector3 SwingAxis() const { return swingAxis_; }
    void SetSwingAxis(engine::Vector3 a);
    float LowTwistLimit() const { return lowTwist_; }
    void SetLowTwistLimit(float degrees);
    float HighTwistLimit() const { return highTwist_; }
    void SetHighTwistLimit(float degrees);
    float Swing1Limit() const { return swing1_; }
    void SetSwing1Limit(float degrees);
    float Swing2Limit() const { return swing2_; }
    void SetSwing2Limit(float degrees);

protected:
    engine::Vector3 SecondaryAxis() const override { return swingAxis_; }
    btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameInA,
                                        const btTransform& frameInB) const override;

private:
    engine::Vector3 swingAxis_{0, 1, 0};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
};

}  // namespace physics
