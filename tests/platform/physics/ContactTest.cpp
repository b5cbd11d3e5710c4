/*
 * Checks which trigger and collision callbacks the physics world sends, to which object and how
 * often. Tests place or move objects, run steps and then read what each ContactLog wrote, so a
 * change shows up only after the next step. Moving apart, ignoring a pair or its layers, and
 * losing a body end an overlap with an exit, while disabling or destroying ends it silently. The
 * last tests destroy objects or throw from inside callbacks and look at what is left.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics::Collider;
using physics::Rigidbody;
using Lines = std::vector<std::string>;

// A trigger zone on a static object, and a kinematic ball that the test moves in and out.
class ContactTest : public PhysicsTest {
protected:
    // Members are built in this order, after the base fixture, so each object exists before parts
    // are added to it. The zone spans -1 to 1 on each axis and the ball has radius 0.5, so along x
    // they overlap while the ball is less than 1.5 from the centre.
    GameObject* zone = Make("zone", {0, 0, 0});
    physics::BoxCollider* zoneCollider = Box(zone, {2, 2, 2}, true);
    ContactLog* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Make("ball", {5, 0, 0});
    physics::SphereCollider* ballCollider = Sphere(ball, 0.5f);
    Rigidbody* ballBody = MakeKinematic(ball);
    ContactLog* ballLog = ball->AddComponent<ContactLog>();

    static Rigidbody* MakeKinematic(GameObject* go) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        return rb;
    }
    void MoveBall(float x) { ball->transform()->SetPosition({x, 0, 0}); }
};

TEST_F(ContactTest, TriggerEntersOnceWhileOverlappingAndExitsWhenLeft) {
    Step(2);
    EXPECT_TRUE(zoneLog->lines.empty());
    MoveBall(0.5f);
    Step(5);
    // Five steps of overlap give a single line, and both sides hear of it although only the zone
    // is a trigger.
    EXPECT_EQ(zoneLog->lines, Lines{"enter ball"});
    EXPECT_EQ(ballLog->lines, Lines{"enter zone"});
    MoveBall(1.2f);  // still overlapping the edge
    Step(3);
    MoveBall(5);
    Step(2);
    EXPECT_EQ(zoneLog->lines, (Lines{"enter ball", "exit ball"}));
    EXPECT_EQ(ballLog->lines, (Lines{"enter zone", "exit zone"}));
    EXPECT_EQ(world.TouchingPairCount(), 0);
}

TEST_F(ContactTest, DisablingEndsAnOverlapSilentlyAndReEnablingEntersAgain) {
    MoveBall(0);
    Step();
    ASSERT_EQ(zoneLog->lines, Lines{"enter ball"});
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject);
        if (wholeObject)
            ball->SetActive(false);
        else
            ballCollider->SetEnabled(false);
        Step(2);
        EXPECT_EQ(zoneLog->lines, Lines{"enter ball"});  // no exit
        // Both switches go on, whichever one was off. The log is then cut to one line so that the
        // second pass starts like the first.
        ballCollider->SetEnabled(true);
        ball->SetActive(true);
        Step();
        EXPECT_EQ(zoneLog->lines, (Lines{"enter ball", "enter ball"}));
        zoneLog->lines = {"enter ball"};
    }
}

TEST_F(ContactTest, TriggerCallbacksReachTheAttachedBodysObject) {
    // the ball's collider sits on a child of the body's object
    GameObject* child = Make("ballChild", {5, 3, 0}, ball->transform());
    Sphere(child, 0.5f, true);
    MoveBall(0);
    // MoveBall carried the child along at its offset, so it is placed again, in world space, to
    // lie inside the zone.
    child->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(ballLog->lines, (Lines{"enter zone", "enter zone"}));  // own sphere and the child's
}

TEST_F(ContactTest, TwoTriggersOnKinematicBodiesMeet) {
    ballCollider->SetIsTrigger(true);
    // Centres 0.7 apart with radii 0.5 + 0.3 overlap by 0.1, and the fist spans 0.4 to 1.0, within
    // the zone.
    GameObject* fist = Make("fist", {0.7f, 0, 0});
    Sphere(fist, 0.3f, true);
    MakeKinematic(fist);
    auto* fistLog = fist->AddComponent<ContactLog>();
    MoveBall(0);
    Step();
    EXPECT_EQ(fistLog->lines, (Lines{"enter zone", "enter ball"}));
}

TEST_F(ContactTest, StaticPairsAndABodysOwnCollidersReportNothing) {
    GameObject* wall = Make("wall", {0.5f, 0, 0});
    Box(wall);  // static inside the static trigger
    GameObject* armor = Make("armor", {5, 0, 0}, ball->transform());
    Sphere(armor, 0.8f, true);  // a trigger on the ball's own body, around its own collider
    auto* armorLog = armor->AddComponent<ContactLog>();
    Step(3);
    EXPECT_TRUE(zoneLog->lines.empty());
    EXPECT_TRUE(armorLog->lines.empty());
}

TEST_F(ContactTest, AStaticTriggerThatGainsABodyStartsSeeingStaticColliders) {
    GameObject* wall = Make("wall", {0, 0, 0});
    Box(wall, {0.5f, 3, 3});  // static, inside the static zone
    Step(2);
    EXPECT_TRUE(zoneLog->lines.empty());
    MakeKinematic(zone);  // the zone is carried by a body now
    Step();
    EXPECT_EQ(zoneLog->lines, Lines{"enter wall"});
    // Losing the body ends the pair with an exit, unlike disabling a collider. The body goes at
    // once, so the next step already runs without it.
    engine::DestroyImmediate(zone->GetComponent<Rigidbody>());
    Step();
    EXPECT_EQ(zoneLog->lines, (Lines{"enter wall", "exit wall"}));
}

TEST_F(ContactTest, IgnoredLayersAndPairsDoNotMeet) {
    zone->SetLayer(6);
    ball->SetLayer(7);
    physics::Physics::IgnoreLayerCollision(6, 7);
    // Set as (6, 7) and read as (7, 6): the rule has no order, and neither has the one for two
    // colliders below.
    EXPECT_TRUE(physics::Physics::GetIgnoreLayerCollision(7, 6));
    MoveBall(0);
    Step(2);
    EXPECT_TRUE(zoneLog->lines.empty());

    physics::Physics::IgnoreLayerCollision(6, 7, false);
    Step();
    EXPECT_EQ(zoneLog->lines, Lines{"enter ball"});

    physics::Physics::IgnoreCollision(zoneCollider, ballCollider);
    EXPECT_TRUE(physics::Physics::GetIgnoreCollision(ballCollider, zoneCollider));
    Step();
    EXPECT_EQ(zoneLog->lines, (Lines{"enter ball", "exit ball"}));

    ball->SetLayer(6);  // a layer change is picked up too
    physics::Physics::IgnoreCollision(zoneCollider, ballCollider, false);
    // Zone and ball are both on layer 6 now, so the rule of a layer against itself must keep them
    // apart once their own ignore is lifted.
    physics::Physics::IgnoreLayerCollision(6, 6);
    Step();
    EXPECT_EQ(zoneLog->lines.size(), 2u);
}

// A body of several colliders meets a trigger while any of its colliders' layers collides with
// the trigger's, whatever layers the others are on.
TEST_F(ContactTest, ACompoundBodyMeetsATriggerThroughAnyOfItsLayers) {
    struct Case {
        std::vector<std::pair<int, int>> ignored;
        bool meets;
    };
    const Case cases[] = {
        {{}, true},
        {{{8, 6}}, true},
        {{{8, 6}, {8, 7}}, true},
        {{{8, 7}, {8, 31}}, true},
        {{{8, 6}, {8, 7}, {8, 31}}, false},
    };
    for (const Case& c : cases) {
        // Layer rules must not outlive a case: (8, 6) left over from the third would make the
        // fourth ignore all three layers and fail.
        engine::Runtime own;  // a world of its own per case
        GameObject* zone = Make("zone", {0, 0, 0});
        zone->SetLayer(8);
        Box(zone, {2, 2, 2}, true);
        auto* log = zone->AddComponent<ContactLog>();
        GameObject* ship = Make("ship", {5, 0, 0});
        MakeKinematic(ship);
        GameObject* hull = Make("hull", {5, 0, 0}, ship->transform());
        hull->SetLayer(6);
        Sphere(hull, 0.3f);
        GameObject* mast = Make("mast", {5, 0.5f, 0}, ship->transform());
        mast->SetLayer(7);
        Sphere(mast, 0.3f);
        // With the ship at the origin the flag spans y = 0.7 to 1.3 and still cuts the zone's top
        // at 1. Each collider can thus meet the zone alone, as the flag must in the third case.
        GameObject* flag = Make("flag", {5, 1.0f, 0}, ship->transform());
        flag->SetLayer(31);
        Sphere(flag, 0.3f);
        for (auto [x, y] : c.ignored)
            physics::Physics::IgnoreLayerCollision(x, y);
        own.Frames(1, kDt);
        ship->transform()->SetPosition({0, 0, 0});
        own.Frames(2, kDt);
        EXPECT_EQ(!log->lines.empty(), c.meets) << "case " << (&c - cases);
    }
}

// Pairs found while Bullet steps (a body swept into a trigger, its box leaving its margin) follow
// every way two layers can come to collide after the objects entered the world, and back.
TEST_F(ContactTest, PairsFoundWhileSteppingFollowLayerChanges) {
    struct Case {
        const char* name;
        // With true it lets the layers collide, with false it puts the ignored state back. The
        // lambdas capture nothing, as a plain function pointer requires.
        void (*meet)(GameObject* zone, GameObject* ship, GameObject* mast, bool meet);
        const char* enters;  // what the zone meets
    };
    const Case cases[] = {
        {"the ship's layer",
         [](GameObject*, GameObject* ship, GameObject*, bool m) { ship->SetLayer(m ? 8 : 7); },
         "enter ship"},
        {"the zone's layer",
         [](GameObject* zone, GameObject*, GameObject*, bool m) { zone->SetLayer(m ? 8 : 6); },
         "enter ship"},
        {"the layers' rule",
         [](GameObject*, GameObject*, GameObject*, bool m) {
             physics::Physics::IgnoreLayerCollision(6, 7, !m);
         },
         "enter ship"},
        {"one collider of a compound body",
         [](GameObject*, GameObject*, GameObject* mast, bool m) { mast->SetLayer(m ? 8 : 7); },
         "enter mast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime own;
        GameObject* zone = Make("zone", {0, 0, 0});
        zone->SetLayer(6);
        Box(zone, {2, 2, 2}, true);
        auto* log = zone->AddComponent<ContactLog>();
        GameObject* ship = Make("ship", {4, 0, 0});
        ship->SetLayer(7);
        Sphere(ship, 0.3f);
        MakeKinematic(ship);
        GameObject* mast = nullptr;
        // Compared as a string, since == on two char pointers compares addresses. In the other
        // cases mast stays null and their lambdas don't use it.
        if (std::string(c.enters) == "enter mast") {
            mast = Make("mast", {4, 0.2f, 0}, ship->transform());
            mast->SetLayer(7);
            Sphere(mast, 0.3f);
        }
        physics::Physics::IgnoreLayerCollision(6, 7);
        // Seventeen frames, both ends included, 0.25 apart, so the ship drifts into the zone
        // instead of appearing in it.
        auto sail = [&](float from, float to) {
            for (int i = 0; i <= 16; ++i) {
                ship->transform()->SetPosition({from + (to - from) * i / 16.0f, 0, 0});
                own.Frames(1, kDt);
            }
        };
        sail(4, 0);
        sail(0, 4);
        EXPECT_TRUE(log->lines.empty());
        c.meet(zone, ship, mast, true);
        own.Frames(1, kDt);
        sail(4, 0);
        EXPECT_EQ(log->lines, Lines{c.enters});
        sail(0, 4);
        c.meet(zone, ship, mast, false);
        own.Frames(1, kDt);
        sail(4, 0);
        // The last trip in adds nothing, so one enter and one exit remain. Adding 5 to enters
        // skips the word "enter" and keeps the space: "enter ship" leaves " ship", which makes
        // "exit ship".
        EXPECT_EQ(log->lines, (Lines{c.enters, std::string("exit") + (c.enters + 5)}));
    }
}

TEST_F(ContactTest, IgnoredLayersLetABodyFallThroughTheFloor) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* floor = Floor();
    floor->SetLayer(4);
    GameObject* crate = Make("crate", {0, 0.6f, 0});
    Box(crate);
    crate->SetLayer(6);
    Body(crate);
    physics::Physics::IgnoreLayerCollision(4, 6);
    Step(60);
    // Resting on the floor, the crate's centre would stay near 0.5, so a height below -1 shows
    // that it went through.
    EXPECT_LT(crate->transform()->Position().y, -1.0f);
}

TEST_F(ContactTest, FallingBoxHitsTheFloorOnceWithContactPoints) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* crate = Make("crate", {2, 2, 0});
    Box(crate);
    Rigidbody* rb = Body(crate);
    auto* crateLog = crate->AddComponent<ContactLog>();
    Step(100);
    // Asserted, because the lines below index the first collision and contact. Resting on the
    // floor for the remaining steps adds no further hit.
    ASSERT_EQ(crateLog->lines, Lines{"hit floor"});
    ASSERT_EQ(floorLog->lines, Lines{"hit crate"});

    const physics::Collision& seenByCrate = crateLog->collisions[0];
    EXPECT_EQ(seenByCrate.rigidbody, nullptr);  // the floor is static
    EXPECT_EQ(seenByCrate.collider, floor->GetComponent<Collider>());
    // The drop is 2 - 0.5 = 1.5, so the crate lands at about sqrt(2 * 4.9 * 1.5) = 3.8. The
    // velocity is the other object's relative to the receiver, hence positive here and negative
    // for the floor.
    EXPECT_GT(seenByCrate.relativeVelocity.y,
              3.0f);  // the floor came up at it at the speed of the fall
    const physics::ContactPoint& p = crateLog->firstContacts[0];
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(p.point.x, 2.0f, 0.51f);
    ExpectNear(p.normal, {0, 1, 0}, 1e-3f);
    EXPECT_LT(p.separation, 0.01f);
    EXPECT_EQ(p.thisCollider, crate->GetComponent<Collider>());

    EXPECT_EQ(floorLog->collisions[0].rigidbody, rb);
    ExpectNear(floorLog->firstContacts[0].normal, {0, -1, 0}, 1e-3f);
    EXPECT_LT(floorLog->collisions[0].relativeVelocity.y, -3.0f);
    EXPECT_NEAR(crate->transform()->Position().y, 0.5f, 0.02f);
}

// Destroys objects from inside the callbacks.
class Wrecker : public engine::Component {
public:
    GameObject* victim = nullptr;
    bool selfToo = false;
    int calls = 0;
    void OnTriggerEnter(Collider*) override {
        ++calls;
        if (victim) engine::DestroyImmediate(victim);
        // Cleared so that a later call doesn't destroy the same object again. Destroying the
        // component's own object comes last, so that nothing touches the component after it.
        victim = nullptr;
        if (selfToo) engine::DestroyImmediate(gameObject());
    }
};

TEST_F(ContactTest, DestroyingObjectsInsideCallbacksIsSafe) {
    GameObject* second = Make("second", {0, 0, 0});
    Box(second, {3, 3, 3}, true);
    second->AddComponent<ContactLog>();
    auto* wrecker = ball->AddComponent<Wrecker>();
    wrecker->victim = zone;
    MoveBall(0);
    Step();  // enters both zones at once; the first callback destroys the first zone
    Step(3);
    EXPECT_EQ(rt.Find("zone"), nullptr);
    // The ball and the second zone are left. The object added below overlaps the ball, destroys
    // itself in its own callback and brings the count back to 2.
    EXPECT_EQ(world.ColliderCount(), 2);

    auto* other = Make("other", {0, 0, 0});
    Box(other, {1, 1, 1}, true);
    other->AddComponent<Wrecker>()->selfToo = true;
    Step(3);
    EXPECT_EQ(rt.Find("other"), nullptr);
    Step(3);
    EXPECT_EQ(world.ColliderCount(), 2);
}

TEST_F(ContactTest, DestroyingAnOverlappingObjectLeavesNoDanglingPair) {
    MoveBall(0);
    Step();
    ASSERT_EQ(world.TouchingPairCount(), 1);
    engine::Destroy(ball);  // deferred to the end of the frame
    Step(2);
    // The pair is dropped with no exit line, and the zone is the one object left in Bullet.
    EXPECT_EQ(world.TouchingPairCount(), 0);
    EXPECT_EQ(zoneLog->lines, Lines{"enter ball"});
    EXPECT_EQ(world.BulletObjectCount(), 1);
}

TEST_F(ContactTest, ExceptionsInCallbacksAreLoggedAndTheStepGoesOn) {
    struct Thrower : engine::Component {
        void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
    };
    engine::LogCapture log;
    zone->AddComponent<Thrower>();
    MoveBall(0);
    Step();
    // One enter, one error: the exception stops at the callback that threw, and the ball on the
    // other side of the pair still gets its own.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(ballLog->lines, Lines{"enter zone"});
}

}  // namespace
}  // namespace physics_test
