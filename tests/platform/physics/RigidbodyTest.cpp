/*
 * Checks how bodies move: the effect of forces, gravity, drag and limits on velocity, and how a
 * body and its transform keep each other up to date. Most tests build one body with a collider,
 * apply an input, step a known number of times and compare with a formula for steps of 0.02 s. The
 * formulas follow the discrete steps and not the continuous motion, so they depend on the step
 * length and the step count. Tolerances are often tight enough to tell the two apart.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics::ForceMode;
using physics::Rigidbody;
using physics::RigidbodyConstraints;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        float atOnce;     // x velocity right after the call
        float afterStep;  // and after one step
    };
    // mass 2, push 10 along x, step 0.02 s
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 10.0f * kDt / 2.0f},
        {ForceMode::Acceleration, 0.0f, 10.0f * kDt},
        {ForceMode::Impulse, 10.0f / 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    // Force gives 10 * 0.02 / 2 = 0.1 and Acceleration 0.2, both only after the step. Impulse
    // gives 10 / 2 = 5 and VelocityChange 10, both within the call.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = Make("body", {0, 0, 0});
        Sphere(go);
        Rigidbody* rb = Body(go, 2.0f);
        Step();
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->Velocity().x, c.atOnce, 1e-6f);
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.afterStep, 1e-6f);
        Step();  // a force acts for one step only
        EXPECT_NEAR(rb->Velocity().x, c.afterStep, 1e-6f);
        // Removed at once, since the next case puts its body in the same place and the two would
        // collide.
        engine::DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, ForcesAddedBeforeAStepAccumulate) {
    GameObject* go = Make("body", {0, 0, 0});
    Sphere(go);
    Rigidbody* rb = Body(go, 1.0f);
    rb->AddForce({1, 0, 0});
    rb->AddForce({2, 0, 0});
    rb->AddForce({0, 0, 1}, ForceMode::Acceleration);
    Step();
    // The two forces add up to 3 on mass 1, so x gains 3 * 0.02 = 0.06. The acceleration adds 0.02
    // on z.
    ExpectNear(rb->Velocity(), {3 * kDt, 0, kDt}, 1e-6f);
}

TEST_F(RigidbodyTest, GravityFallsBySemiImplicitEulerOverSteps) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* go = Make("body", {0, 10, 0});
    Sphere(go);
    Rigidbody* rb = Body(go);
    const int n = 50;
    Step(n);
    // v_k = g k dt, y_n = y_0 + g dt^2 n (n + 1) / 2
    EXPECT_NEAR(rb->Velocity().y, -4.9f * n * kDt, 1e-4f);
    // Velocity is updated before position in each step, so the body falls 4.9 * 0.0004 * 1275 =
    // 2.499. The continuous formula gives 2.45, which the tolerance would reject.
    EXPECT_NEAR(go->transform()->Position().y, 10.0f - 4.9f * kDt * kDt * n * (n + 1) / 2, 1e-3f);
}

TEST_F(RigidbodyTest, GravitySwitchStopsTheFallAtOnce) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* go = Make("body", {0, 10, 0});
    Sphere(go);
    Rigidbody* rb = Body(go);
    Step(10);
    rb->SetUseGravity(false);
    // Read after the switch: the speed gained in the first ten steps must stay as it is.
    Vector3 v = rb->Velocity();
    Step(10);
    ExpectNear(rb->Velocity(), v, 1e-6f);  // coasts, no more acceleration
}

TEST_F(RigidbodyTest, DragSlowsByOneOverOnePlusDragDtEachStep) {
    GameObject* go = Make("body", {0, 0, 0});
    Sphere(go);
    Rigidbody* rb = Body(go);
    rb->SetDrag(2.0f);
    rb->SetVelocity({10, 0, 0});
    Step(5);
    // Five divisions by 1.04 leave about 8.219. Multiplying by 1 - 0.04 instead would leave about
    // 8.154 and fail.
    EXPECT_NEAR(rb->Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * kDt), 5.0f), 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* go = Make("body", {0, 5, 0});
    Sphere(go);
    Rigidbody* rb = Body(go);
    rb->SetIsKinematic(true);
    // On a dynamic body of mass 1 this would give a speed of 100 at once.
    rb->AddForce({100, 0, 0}, ForceMode::Impulse);
    Step(10);
    ExpectNear(go->transform()->Position(), {0, 5, 0});
    ExpectNear(rb->Velocity(), {0, 0, 0});

    go->transform()->SetPosition({3, 5, 0});  // a teleport: no velocity
    Step();
    ExpectNear(rb->Position(), {3, 5, 0});
    ExpectNear(rb->Velocity(), {0, 0, 0});

    rb->SetIsKinematic(false);  // drops from where it stands
    Step(10);
    EXPECT_LT(go->transform()->Position().y, 5.0f);
    EXPECT_LT(rb->Velocity().y, 0.0f);

    rb->SetIsKinematic(true);  // and stops dead
    // Read without a step: the switch itself clears the velocity.
    ExpectNear(rb->Velocity(), {0, 0, 0});
    float y = go->transform()->Position().y;
    Step(10);
    EXPECT_FLOAT_EQ(go->transform()->Position().y, y);
}

// A target given through MovePosition counts as motion with a speed, unlike a change of the
// transform, which leaves the velocity at 0. That speed is what pushes the ball.
TEST_F(RigidbodyTest, MovePositionSweepsAKinematicBodyAndPushesWhatItMeets) {
    GameObject* pusher = Make("pusher", {0, 0.5f, 0});
    Box(pusher);
    Rigidbody* kin = Body(pusher);
    kin->SetIsKinematic(true);
    // The ball's left edge is at 0.7 and the pusher's face at 0.5, so they meet after about two
    // moves of 0.1. The face ends at 1.5, so the ball's centre must be beyond that.
    GameObject* ball = Make("ball", {1.2f, 0.5f, 0});
    Sphere(ball, 0.5f);
    Rigidbody* rb = Body(ball);
    Step();
    for (int i = 1; i <= 10; ++i) {
        kin->MovePosition({0.1f * i, 0.5f, 0});
        Step();
    }
    EXPECT_NEAR(pusher->transform()->Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(kin->Velocity().x, 0.1f / kDt, 1e-3f);  // 5 units per second
    EXPECT_GT(rb->Velocity().x, 1.0f);
    EXPECT_GT(ball->transform()->Position().x, 1.5f);
}

TEST_F(RigidbodyTest, FrozenAxesHoldExactly) {
    struct Case {
        RigidbodyConstraints constraints;
        bool xMoves, zMoves, turns;
    };
    const Case cases[] = {
        {RigidbodyConstraints::FreezePositionZ, true, false, true},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation, false, true,
         false},
        {RigidbodyConstraints::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.constraints));
        GameObject* go = Make("body", {1, 2, 3});
        // Three different edge lengths give a different inertia about each axis, so a turn about
        // one axis can spill over into the others.
        Box(go, {1, 2, 0.5f});
        Rigidbody* rb = Body(go);
        rb->SetConstraints(c.constraints);
        for (int i = 0; i < 20; ++i) {
            rb->AddForce({5, 0, 5});
            rb->AddTorque({1, 2, 3});
            // Pushes off centre, so a turn also comes from a plain force and not only from the
            // torque.
            rb->AddForceAtPosition({0, 0, 3}, go->transform()->Position() + Vector3{0.5f, 1, 0});
            Step();
        }
        Vector3 p = go->transform()->Position();
        // Exact comparison on purpose: a frozen axis must keep its starting value to the last bit,
        // with no drift from the solver.
        EXPECT_EQ(p.x != 1.0f, c.xMoves);
        EXPECT_EQ(p.z != 3.0f, c.zMoves);
        // The angle gets a small threshold in degrees, because it is computed from quaternions and
        // may not come out as exactly 0.
        EXPECT_EQ(Quaternion::Angle(go->transform()->Rotation(), Quaternion::Identity()) > 0.01f,
                  c.turns);
        if (!c.zMoves) {
            EXPECT_EQ(rb->Velocity().z, 0.0f);
        }
        engine::DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndForcesWakeIt) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    Floor();
    GameObject* go = Make("crate", {0, 0.6f, 0});
    Box(go);
    Rigidbody* rb = Body(go);
    Step(100);  // lands and rests for well over the sleep time
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(go->transform()->Position().y, 0.5f, 0.02f);

    rb->AddForce({0, 200, 0});
    // Awake before any step, as soon as the force is added. The step then gives 200 * 0.02 = 4
    // upwards, far more than gravity takes away.
    EXPECT_FALSE(rb->IsSleeping());
    Step();
    EXPECT_GT(rb->Velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, SleepStopsABodyAtOnceUntilWokenUp) {
    GameObject* go = Make("body", {0, 0, 0});
    Sphere(go);
    Rigidbody* rb = Body(go);
    rb->SetVelocity({3, 0, 0});
    Step();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // Sleep clears the velocity within the call, so the body does not carry on at 3 when woken.
    ExpectNear(rb->Velocity(), {0, 0, 0});
    float x = go->transform()->Position().x;
    Step(5);
    EXPECT_TRUE(rb->IsSleeping());
    // Exact, because a sleeping body must not be moved at all.
    EXPECT_EQ(go->transform()->Position().x, x);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    GameObject* go = Make("body", {0, 0, 0});
    Sphere(go);
    Rigidbody* rb = Body(go);
    rb->SetVelocity({1, 0, 0});
    Step();
    go->transform()->SetPosition({10, 0, 0});
    Step();
    // The step starts from the new place and still moves the body by 1 * 0.02, so the result is
    // 10.02 and not 10.
    EXPECT_NEAR(go->transform()->Position().x, 10.0f + kDt, 1e-5f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, NestedBodiesEachKeepTheirSimulatedPose) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* parent = Make("parent", {0, 10, 0});
    Sphere(parent);
    Rigidbody* p = Body(parent);
    GameObject* child = Make("child", {5, 10, 0}, parent->transform());
    Sphere(child);
    Body(child);
    // The parent ends 2 * 25 * 0.02 = 1 further along x. If the child were carried along by the
    // hierarchy it would end at x = 6 instead of 5.
    p->SetVelocity({2, 0, 0});  // the parent drifts sideways, the child only falls
    Step(25);
    Vector3 drop{0, -4.9f * kDt * kDt * 25 * 26 / 2, 0};
    ExpectNear(parent->transform()->Position(), Vector3{2 * 25 * kDt, 10, 0} + drop, 1e-3f);
    ExpectNear(child->transform()->Position(), Vector3{5, 10, 0} + drop, 1e-3f);
}

TEST_F(RigidbodyTest, AngularVelocityIsCappedAtTheMaximum) {
    GameObject* go = Make("body", {0, 0, 0});
    Box(go);
    Rigidbody* rb = Body(go);
    rb->SetMaxAngularVelocity(3.0f);
    // Asks for 100 radians per second directly, far above the cap of 3.
    rb->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->AngularVelocity().Magnitude(), 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, CentreOfMassComesFromTheColliders) {
    GameObject* go = Make("dumbbell", {0, 0, 0});
    // The body is added before its colliders, so its mass properties must follow colliders that
    // arrive later.
    Rigidbody* rb = Body(go, 2.0f);
    Sphere(Make("left", {0, 0, 0}, go->transform()), 0.5f);
    Sphere(Make("right", {2, 0, 0}, go->transform()), 0.5f);
    // Disabled, so it must neither pull the centre up towards y = 4 nor appear in the body's list.
    Sphere(Make("big", {0, 4, 0}, go->transform()), 0.0f)->SetEnabled(false);
    Step();
    // Two equal spheres at x = 0 and x = 2 balance at 1.
    ExpectNear(rb->CenterOfMass(), {1, 0, 0});
    ExpectNear(rb->WorldCenterOfMass(), {1, 0, 0});
    EXPECT_EQ(rb->Colliders().size(), 2u);
    // an off-centre push turns it
    rb->AddForceAtPosition({0, 1, 0}, {2, 0, 0}, ForceMode::Impulse);
    // The impulse of 1 on mass 2 gives 0.5. It acts 1 to the right of the centre and points up, so
    // the turn about z is positive.
    EXPECT_NEAR(rb->Velocity().y, 0.5f, 1e-5f);
    EXPECT_GT(rb->AngularVelocity().z, 0.0f);
}

TEST_F(RigidbodyTest, BadValuesAreClampedNotFatal) {
    GameObject* go = Make("body", {0, 0, 0});
    Sphere(go);
    Rigidbody* rb = Body(go, -5.0f);
    EXPECT_GT(rb->Mass(), 0.0f);
    // NaN makes every ordered comparison false, so a plain "less than the minimum" check would let
    // it through.
    rb->SetMass(std::nanf(""));
    EXPECT_GT(rb->Mass(), 0.0f);
    rb->SetDrag(-1.0f);
    // A negative drag would speed the body up, so it becomes 0.
    EXPECT_EQ(rb->Drag(), 0.0f);
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    Step();
    // The clamped mass must still be usable as a divisor: the impulse divided by it has to give a
    // finite position.
    EXPECT_TRUE(std::isfinite(go->transform()->Position().x));
}

}  // namespace
}  // namespace physics_test
