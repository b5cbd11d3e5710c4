/*
 * Exercises colliders through the shared fixture: the shape each one takes from its transform, the
 * body it belongs to, and the answers that world queries give about it. Tests build objects with
 * the fixture's helpers, change a transform or hierarchy, and then either read a result at once or
 * call Step first when it depends on simulation. Expected values are worked out by hand from
 * sizes, scales and positions, so changing a number in a setup means redoing the sums in its
 * checks.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics::Bounds;
using physics::CapsuleCollider;
using physics::Collider;

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, BoundsAndClosestPointFollowPoseAndLossyScale) {
    // A scale root of 1.3 above every collider, as on a boss fighter.
    GameObject* root = Make("root", {0, 0, 0});
    root->transform()->SetLocalScale({1.3f, 1.3f, 1.3f});

    // Make sets the world position after parenting, so the box stands at x = 10 and not at 13,
    // despite the scaled root.
    GameObject* boxGo = Make("box", {10, 0, 0}, root->transform());
    boxGo->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    // Half sizes after scaling are (1.3, 0.65, 0.65). The quarter turn swaps x and y, which gives
    // the expected extents (0.65, 1.3, 0.65).
    auto* box = Box(boxGo, {2, 1, 1});
    box->SetCenter({1, 0, 0});  // local x is world y after the turn

    GameObject* sphereGo = Make("sphere", {0, 5, 0}, root->transform());
    sphereGo->transform()->SetLocalScale({1, 2, 1});  // lossy (1.3, 2.6, 1.3): radius by 2.6
    // A sphere stays round under uneven scale by taking the largest axis: 0.5 * 2.6 = 1.3 on every
    // side.
    auto* sphere = Sphere(sphereGo, 0.5f);

    GameObject* capsuleGo = Make("capsule", {0, -5, 0}, root->transform());
    auto* capsule = capsuleGo->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetRadius(0.5f);
    // Height includes the round caps: 3 * 1.3 = 3.9, half of it 1.95. The straight part reaches
    // 1.95 - 0.65 = 1.3 either side of the centre, so the probe at x = 1 meets the side at y = -5
    // + 0.65 = -4.35 and not a cap.
    capsule->SetHeight(3.0f);

    struct Case {
        Collider* collider;
        Vector3 center, extents;
        Vector3 probe, closest;
    };
    const Case cases[] = {
        // box: size (2.6, 1.3, 1.3) turned 90 degrees about z, centre 1.3 above its pivot
        {box, {10, 1.3f, 0}, {0.65f, 1.3f, 0.65f}, {10, 10, 0}, {10, 2.6f, 0}},
        {box, {10, 1.3f, 0}, {0.65f, 1.3f, 0.65f}, {10.1f, 1, 0.2f}, {10.1f, 1, 0.2f}},  // inside
        {sphere, {0, 5, 0}, {1.3f, 1.3f, 1.3f}, {0, 5, 10}, {0, 5, 1.3f}},
        // capsule along x: length 3.9, radius 0.65
        {capsule, {0, -5, 0}, {1.95f, 0.65f, 0.65f}, {5, -5, 0}, {1.95f, -5, 0}},
        {capsule, {0, -5, 0}, {1.95f, 0.65f, 0.65f}, {1, 0, 0}, {1, -4.35f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider->gameObject()->Name());
        Bounds b = c.collider->Bounds();
        ExpectNear(b.center, c.center);
        ExpectNear(b.extents, c.extents);
        // A probe outside lands on the surface, while one inside comes back unchanged, as the
        // second box case checks.
        ExpectNear(c.collider->ClosestPoint(c.probe), c.closest);
    }
}

TEST_F(ColliderTest, CapsuleRefusesAnUnknownDirection) {
    engine::LogCapture log;
    auto* capsule = Make("capsule", {0, 0, 0})->AddComponent<CapsuleCollider>();
    capsule->SetDirection(7);
    // The refused value leaves the direction as it was, here the initial 1, and costs one warning.
    EXPECT_EQ(capsule->Direction(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(ColliderTest, AttachmentFollowsTheHierarchy) {
    GameObject* body = Make("body", {0, 5, 0});
    auto* own = Box(body);
    GameObject* limb = Make("limb", {1, 5, 0}, body->transform());
    auto* limbCollider = Sphere(limb);
    auto* limbTrigger = Sphere(limb, 0.7f, true);
    GameObject* ground = Make("ground", {0, 0, 0});
    auto* groundCollider = Box(ground);

    // The attachment is read without a step in between throughout this test, so it has to be right
    // as soon as the hierarchy or a body changes.
    EXPECT_EQ(own->AttachedRigidbody(), nullptr);
    auto* rb = Body(body);
    EXPECT_EQ(own->AttachedRigidbody(), rb);
    EXPECT_EQ(limbCollider->AttachedRigidbody(), rb);
    EXPECT_EQ(limbTrigger->AttachedRigidbody(), rb);  // attached, but a volume of its own
    EXPECT_EQ(groundCollider->AttachedRigidbody(), nullptr);
    Step();
    // The body's own list is read after a step. It holds the solid colliders of the body and its
    // children and leaves out the trigger, although the trigger reports the same body.
    EXPECT_EQ(rb->Colliders(), (std::vector<Collider*>{own, limbCollider}));

    // a nested body takes the colliders below it
    auto* limbBody = Body(limb);
    EXPECT_EQ(limbCollider->AttachedRigidbody(), limbBody);
    EXPECT_EQ(limbTrigger->AttachedRigidbody(), limbBody);

    // reparenting moves a collider to its new body, or makes it static
    limb->transform()->SetParent(nullptr);
    // With the limb unparented and its own body gone, no body is left on it or above it, so the
    // collider turns static.
    engine::DestroyImmediate(limbBody);
    EXPECT_EQ(limbCollider->AttachedRigidbody(), nullptr);
    limb->transform()->SetParent(body->transform());
    EXPECT_EQ(limbCollider->AttachedRigidbody(), rb);

    // a disabled body lets its colliders go
    rb->SetEnabled(false);
    EXPECT_EQ(own->AttachedRigidbody(), nullptr);
    rb->SetEnabled(true);
    EXPECT_EQ(own->AttachedRigidbody(), rb);
}

TEST_F(ColliderTest, StaticColliderFollowsItsTransformAndScale) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* shelf = Make("shelf", {0, 0, 0});
    Box(shelf, {2, 0.2f, 2});
    // The crate starts at x = 5, clear of the shelf, which covers x from -1 to 1. Only a shelf
    // whose collider moves with its transform can catch it.
    GameObject* crate = Make("crate", {5, 1, 0});
    Box(crate, {0.5f, 0.5f, 0.5f});
    physics::Rigidbody* rb = Body(crate);
    Step();
    shelf->transform()->SetPosition({5, 0, 0});  // slides under the falling crate
    Step(60);
    // Shelf half height 0.1 plus crate half height 0.25. The fall of 0.65 takes about half a
    // second, well within the 60 steps (1.2 s).
    EXPECT_NEAR(crate->transform()->Position().y, 0.1f + 0.25f, 0.02f);
    shelf->transform()->SetLocalScale({1, 3, 1});  // grows through the crate's rest height
    // Wakes the crate in case it has fallen asleep on the shelf, so that the step resolves the new
    // overlap. The shelf's top rises from 0.1 to 0.3 and must push the crate up by 0.2.
    rb->WakeUp();
    Step(30);
    EXPECT_NEAR(crate->transform()->Position().y, 0.3f + 0.25f, 0.03f);
}

TEST_F(ColliderTest, BodyShapesGrowWithAScaleRootAbove) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    Floor();
    GameObject* scaleRoot = Make("scaleRoot", {0, 0, 0});
    GameObject* ball = Make("ball", {0, 1, 0}, scaleRoot->transform());
    Sphere(ball, 0.5f);
    physics::Rigidbody* rb = Body(ball);
    Step(50);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
    // Scaling about the origin also lifts the ball's centre from 0.5 to 0.65. Only a grown radius
    // keeps it there: with the old one it would drop back to 0.5 within the 50 steps.
    scaleRoot->transform()->SetLocalScale({1.3f, 1.3f, 1.3f});  // a boss
    rb->WakeUp();
    Step(50);
    EXPECT_NEAR(ball->transform()->Position().y, 0.65f, 0.02f);
    EXPECT_NEAR(ball->GetComponent<Collider>()->Bounds().extents.x, 0.65f, 1e-4f);
}

TEST_F(ColliderTest, RaycastFindsTheNearestColliderInTheMask) {
    GameObject* near = Make("near", {3, 0, 0});
    Box(near);
    near->SetLayer(6);
    GameObject* far = Make("far", {6, 0, 0});
    Box(far);
    GameObject* zone = Make("zone", {1.5f, 0, 0});
    Sphere(zone, 0.5f, true);
    GameObject* bodyGo = Make("body", {9, 0, 0});
    // The body has no collider on its own object. Its shape comes from the child, so the later ray
    // can tell the collider's object from the body's.
    Body(bodyGo);
    Sphere(Make("part", {9, 0, 0}, bodyGo->transform()), 0.5f);

    struct Case {
        int mask;
        physics::QueryTriggerInteraction triggers;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    using Q = physics::QueryTriggerInteraction;
    // Distances run to the near surface: the zone at 1.5 - 0.5 = 1, the near box at 3 - 0.5 = 2.5,
    // the far box at 6 - 0.5 = 5.5. Ignoring triggers skips the zone, and clearing bit 6 skips the
    // near box.
    const Case cases[] = {
        {physics::Physics::AllLayers, Q::Collide, "zone", 1.0f},
        {physics::Physics::AllLayers, Q::Ignore, "near", 2.5f},
        {~(1 << 6), Q::Ignore, "far", 5.5f},
        {1 << 6, Q::Collide, "near", 2.5f},
        {1 << 3, Q::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit ? c.hit : "none");
        physics::RaycastHit hit;
        // The direction has length 2 on purpose. The distances are still in world units, so the
        // ray must normalise it.
        bool found = physics::Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100, c.mask, &hit, c.triggers);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->Name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        ExpectNear(hit.point, {c.distance, 0, 0}, 1e-3f);
        ExpectNear(hit.normal, {-1, 0, 0}, 1e-3f);
    }
    physics::RaycastHit hit;
    ASSERT_TRUE(
        physics::Physics::Raycast({20, 0, 0}, {-1, 0, 0}, 100, physics::Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "part");  // a body's compound, child by child
    EXPECT_EQ(hit.rigidbody, bodyGo->GetComponent<physics::Rigidbody>());
    // The ray ends at 0.9, short of the first surface at 1.
    EXPECT_FALSE(physics::Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0.9f));
    // A zero direction has no heading to normalise and counts as a miss.
    EXPECT_FALSE(physics::Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(ColliderTest, OverlapSphereListsTouchingCollidersInCreationOrder) {
    // The query sphere spans x from 0 to 1. It overlaps a, whose face is at 0.5, and b, whose left
    // edge is at 0.9, but not c, which starts at 2.5. The centre of d is 0.9 away, less than the
    // two radii together.
    auto* a = Box(Make("a", {0, 0, 0}));
    auto* b = Sphere(Make("b", {1.4f, 0, 0}), 0.5f, true);
    Box(Make("c", {3, 0, 0}));
    auto* d = Sphere(Make("d", {0.5f, 0.9f, 0}), 0.5f);
    // Layer 31 is the sign bit of the mask, so the default mask must carry that bit for d to be
    // found.
    d->gameObject()->SetLayer(31);
    using Q = physics::QueryTriggerInteraction;
    EXPECT_EQ(physics::Physics::OverlapSphere({0.5f, 0, 0}, 0.5f),
              (std::vector<Collider*>{a, b, d}));
    // The shift is done unsigned because 1 << 31 does not fit a signed int. The mask drops d by
    // layer, and Ignore drops b as a trigger.
    const int notLast = static_cast<int>(~(1u << 31));
    EXPECT_EQ(physics::Physics::OverlapSphere({0.5f, 0, 0}, 0.5f, notLast, Q::Ignore),
              (std::vector<Collider*>{a}));
    EXPECT_TRUE(physics::Physics::OverlapSphere({20, 0, 0}, 1).empty());
}

}  // namespace
}  // namespace physics_test
