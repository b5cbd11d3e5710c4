/*
 * Tests joints between two capsule limbs, and one body fixed to the world. The fixture poses the
 * limbs so that their joint points coincide at the start. Each test then drives the forearm by
 * gravity, torque or a change of body state, and measures the relative turn and the gap at the
 * joint. Other tests count constraints in the world to see when a joint is there and whether it is
 * holding.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"

namespace physics_test {
namespace {

using physics::CharacterJoint;
using physics::Rigidbody;

// An upper arm held still (kinematic) and a forearm hanging off its end at x = 1, along +x.
class JointTest : public PhysicsTest {
protected:
    // Declaration order matters: MakeJoint, run last, uses both the forearm and the upper body.
    GameObject* upper = Make("upper", {0, 3, 0});
    Rigidbody* upperBody = MakeBody(upper, true);
    GameObject* fore = Make("fore", {1.5f, 3, 0});
    Rigidbody* foreBody = MakeBody(fore, false);
    CharacterJoint* joint = MakeJoint();

    // Both limbs get the same capsule, lying along x.
    Rigidbody* MakeBody(GameObject* go, bool kinematic) {
        auto* c = go->AddComponent<physics::CapsuleCollider>();
        c->SetDirection(0);
        c->SetRadius(0.2f);
        c->SetHeight(1.0f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    CharacterJoint* MakeJoint() {
        auto* j = fore->AddComponent<CharacterJoint>();
        j->SetConnectedBody(upperBody);
        // The anchor is in the forearm's own space: 1.5 - 0.5 puts the joint at x = 1 in the
        // world.
        j->SetAnchor({-0.5f, 0, 0});
        // The limits are in degrees and all differ, so a test that stops at the wrong one fails.
        j->SetLowTwistLimit(-20);
        j->SetHighTwistLimit(30);
        j->SetSwing1Limit(25);
        j->SetSwing2Limit(35);
        return j;
    }
    // The forearm's turn relative to the upper arm.
    Quaternion Relative() const {
        return Quaternion::Inverse(upper->transform()->Rotation()) * fore->transform()->Rotation();
    }
    // Takes only the part of the turn about x, the twist axis, and keeps its sign. A pure twist of
    // 30 degrees has x = sin 15 and w = cos 15, so twice the angle gives 30 back.
    float TwistDegrees() const {
        Quaternion q = Relative();
        return 2.0f * std::atan2(q.x, q.w) * engine::Mathf::Rad2Deg;
    }
    // The same joint point worked out from each limb. It is 0 in the starting pose and grows if
    // the joint lets the limbs drift apart.
    float AnchorGap() const {
        return Vector3::Distance(fore->transform()->TransformPoint({-0.5f, 0, 0}),
                                 upper->transform()->TransformPoint({1.0f, 0, 0}));
    }
};

TEST_F(JointTest, HangingLimbStopsAtItsSwingLimit) {
    physics::Physics::SetGravity({0, -9.81f, 0});
    Step(150);
    Vector3 along = Relative() * Vector3::Right();
    // The forearm's x axis seen from the upper arm, with down as positive: (0.82, -0.57) reads as
    // 35 degrees.
    float droop = std::atan2(-along.y, along.x) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(droop, 35.0f, 3.0f);  // swing 2 turns about z, the third axis
    EXPECT_LT(AnchorGap(), 0.02f);
}

TEST_F(JointTest, TwistStaysWithinItsLowAndHighLimits) {
    struct Case {
        float torque;
        float limit;
    };
    for (Case c : {Case{+5, 30}, Case{-5, -20}}) {
        SCOPED_TRACE(c.torque);
        // Puts the limb back straight and still, so the second case does not start from the first
        // one's limit.
        fore->transform()->SetRotation(Quaternion::Identity());
        fore->transform()->SetPosition({1.5f, 3, 0});
        foreBody->SetAngularVelocity({0, 0, 0});
        for (int i = 0; i < 100; ++i) {
            // Added anew each step, because a torque lasts for one step only.
            foreBody->AddTorque({c.torque, 0, 0});
            Step();
        }
        EXPECT_NEAR(TwistDegrees(), c.limit, 3.0f);
        EXPECT_LT(AnchorGap(), 0.02f);
    }
}

TEST_F(JointTest, JointRestsBetweenKinematicBodiesAndHoldsOnceOneIsDynamic) {
    physics::Physics::SetGravity({0, -9.81f, 0});
    foreBody->SetIsKinematic(true);
    Step();
    // With both bodies kinematic the constraint stays in the world, but the joint does not count
    // as connected.
    EXPECT_FALSE(joint->IsConnected());
    EXPECT_EQ(world.BulletConstraintCount(), 1);
    // Opens a gap of 1 at the joint, which a resting joint must put up with.
    fore->transform()->SetPosition({1.5f, 4, 0});  // animation may pull the limbs apart...
    Step();
    fore->transform()->SetPosition({1.5f, 3, 0});  // ...the ragdoll starts from the pose it has
    foreBody->SetIsKinematic(false);
    Step(100);
    EXPECT_TRUE(joint->IsConnected());
    EXPECT_LT(AnchorGap(), 0.02f);
    upperBody->SetIsKinematic(false);  // the whole ragdoll falls, still joined
    Step(20);
    EXPECT_LT(upper->transform()->Position().y, 3.0f);
    EXPECT_LT(AnchorGap(), 0.02f);
}

TEST_F(JointTest, LosingEitherBodyReleasesTheJoint) {
    Step();
    ASSERT_EQ(world.BulletConstraintCount(), 1);
    upperBody->SetEnabled(false);
    // Checked without a step: disabling or destroying a body takes the constraint out at once.
    EXPECT_EQ(world.BulletConstraintCount(), 0);
    upperBody->SetEnabled(true);
    Step();
    EXPECT_EQ(world.BulletConstraintCount(), 1);
    engine::DestroyImmediate(upper);
    EXPECT_EQ(world.BulletConstraintCount(), 0);
    // A joint that never had a connected body holds to the world, as the last test shows, so one
    // whose body was destroyed has to be told apart from it.
    Step(3);  // waits for a connected body that is gone; never joins the world instead
    EXPECT_EQ(world.BulletConstraintCount(), 0);
    EXPECT_FALSE(joint->IsConnected());
}

TEST_F(JointTest, JointWithoutABodyIsReportedOnce) {
    engine::LogCapture log;
    GameObject* loose = Make("loose", {0, 0, 0});
    loose->AddComponent<CharacterJoint>();
    Step(3);
    // Three steps, yet one error: the missing body is not reported again on each step.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(JointTest, FixedJointWeldsToTheWorld) {
    physics::Physics::SetGravity({0, -9.81f, 0});
    GameObject* sign = Make("sign", {0, 5, 0});
    physics::Rigidbody* rb = Body(sign);
    Box(sign);
    // No connected body is set, which ties the sign to the world. Unjoined, it would fall about 5
    // units in these 50 steps.
    sign->AddComponent<physics::FixedJoint>();
    rb->AddTorque({0, 0, 10}, physics::ForceMode::Impulse);
    Step(50);
    ExpectNear(sign->transform()->Position(), {0, 5, 0}, 0.02f);
    EXPECT_LT(Quaternion::Angle(sign->transform()->Rotation(), Quaternion::Identity()), 2.0f);
}

}  // namespace
}  // namespace physics_test
