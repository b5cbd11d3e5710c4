/*
 * Exercises three small components that act on objects over time: one turns its object by the
 * direction to a target, one spins another object, and one removes its own object after a delay.
 * The tests set the components' public fields, step the runtime at 60 frames a second and compare
 * the resulting axes, angles or lifetime with values worked out by hand.
 */
#include <cmath>

#include "VfxFixture.h"
#include "game/effects/DestroyFromTime.h"
#include "game/effects/LookAtAxis.h"
#include "game/effects/RotateObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

using namespace TavrikBattle;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares component by component. A failure is reported at these lines rather than at the
// caller's, so looping tests need a trace to tell their cases apart.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformEffectsTest = VfxFixture;

TEST_F(TransformEffectsTest, LookAtAxisTurnsByTheDirectionToTheTarget) {
    struct Case {
        LookAtAxis::Axis axis;
        Vector3 forward, up;  // world axes of the object afterwards
    };
    // Object at (0, 0, -4), target at (3, 0, -4): the direction is +x. The object looks at
    // (0, 0, 1) in Y, which is straight ahead; in X and Z the world-axis assignment comes last.
    const Case cases[] = {
        {LookAtAxis::Axis::Z, {0, 0, 1}, {0, 1, 0}},
        {LookAtAxis::Axis::X, {0, 0, 1}, {0, 1, 0}},
        {LookAtAxis::Axis::Y, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        GameObject* target = rt.CreateGameObject("Target");
        target->transform()->SetPosition({3, 0, -4});
        GameObject* go = rt.CreateGameObject("Looker");
        go->transform()->SetPosition({0, 0, -4});
        // A tilted start, so the expected axes cannot come from an object that was simply never
        // turned.
        go->transform()->SetRotation(Quaternion::Euler(30, 40, 50));
        auto* look = go->AddComponent<LookAtAxis>();
        look->TargetAxis = c.axis;
        look->TargetPoint = target->transform();
        Step();
        ExpectNear(go->transform()->Forward(), c.forward);
        ExpectNear(go->transform()->Up(), c.up);
        // Both objects are destroyed and a frame is run before the next case creates its own pair.
        engine::Destroy(go);
        engine::Destroy(target);
        Step();
    }
}

TEST_F(TransformEffectsTest, LookAtAxisYFollowsAMovingTarget) {
    GameObject* target = rt.CreateGameObject("Target");
    GameObject* go = rt.CreateGameObject("Looker");
    go->transform()->SetPosition({0, 0, -4});
    auto* look = go->AddComponent<LookAtAxis>();
    look->TargetAxis = LookAtAxis::Axis::Y;
    look->TargetPoint = target->transform();
    // Straight above the object, so the direction is +y and the up axis must match it.
    target->transform()->SetPosition({0, 5, -4});
    Step();
    ExpectNear(go->transform()->Up(), {0, 1, 0});
    // Two units along -x: the expected up axis is the direction at unit length, (-1, 0, 0).
    target->transform()->SetPosition({-2, 0, -4});
    Step();
    ExpectNear(go->transform()->Up(), {-1, 0, 0});
    // From (0, 0, -4) the point (0, 0, 1) lies along +z, so forward stays put while up follows the
    // target.
    ExpectNear(go->transform()->Forward(), {0, 0, 1});

    engine::Destroy(target);
    Step(2);  // a target that is gone leaves the object as it was
    ExpectNear(go->transform()->Up(), {-1, 0, 0});
}

TEST_F(TransformEffectsTest, RotateObjectSpinsFromItsStartingAngles) {
    GameObject* blade = rt.CreateGameObject("Blade");
    blade->transform()->SetLocalEulerAngles({0, 0, 10});
    // The spinner sits on an object of its own and turns the blade through `targetObj`.
    auto* spin = rt.CreateGameObject("Spinner")->AddComponent<RotateObject>();
    spin->targetObj = blade;
    spin->rotateAngle = {0, 0, 90};
    Step(30);
    // The spin adds to the starting angle: 10 + 90 * 0.5 s = 55 degrees.
    const Quaternion expected = Quaternion::Euler(0, 0, 10 + 90 * 30 * kFrame);
    // Measures the angle between the two rotations, since different Euler angles can describe the
    // same one.
    EXPECT_LT(Quaternion::Angle(blade->transform()->LocalRotation(), expected), 0.05f);
    EXPECT_NEAR(spin->elapsedTime, 0.5f, 1e-4f);

    auto* idle = rt.CreateGameObject("NoTarget")->AddComponent<RotateObject>();
    idle->rotateAngle = {0, 0, 90};
    Step();
    // Without a target even the timer stands still.
    EXPECT_EQ(idle->elapsedTime, 0.0f);
}

TEST_F(TransformEffectsTest, DestroyFromTimeRemovesItsObjectOnceTheTimeIsUp) {
    GameObject* spark = rt.CreateGameObject("Spark");
    auto* timer = spark->AddComponent<DestroyFromTime>();
    timer->AliveTime = 0.5f;
    // The reference turns false once the object is gone, whereas the raw pointer could not be
    // tested after that.
    engine::Ref<GameObject> ref(spark);
    // 29 frames are 0.483 s and 31 are 0.517 s. Frame 30 falls right on the 0.5 s limit, where
    // rounding could decide either way, so it is not checked.
    Step(29);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

}  // namespace
