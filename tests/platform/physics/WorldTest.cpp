/*
 * Runs whole physics scenes through the engine runtime and checks their outcome: bit-for-bit
 * repeatability, an empty world after a scene change, frozen time, gravity that outlives a load,
 * and refusal of bad arguments. The repeatability test calls a free function that builds its own
 * runtime for each run, while the other tests share the runtime, world and object builders of
 * their base fixture. Scenes are registered as callbacks first, and loading one by name runs its
 * callback to build the objects.
 */
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"

namespace physics_test {
namespace {

using physics::Rigidbody;

class WorldTest : public PhysicsTest {};

// A small ragdoll-like chain dropped on a floor, with triggers along it, pushed about.
std::vector<float> RunChainScene() {
    // A runtime local to the call gives both runs the same fresh start. It must exist before the
    // objects are created, and it ends with the function, so the result is copied out as plain
    // floats.
    engine::Runtime rt;
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<physics::BoxCollider>()->SetSize({40, 1, 10});
    std::vector<GameObject*> links;
    Transform* parent = nullptr;
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
        GameObject* link = GameObject::Create("link", parent);
        link->transform()->SetPosition({0.6f * i, 3.0f + 0.1f * i, 0});
        link->transform()->SetRotation(Quaternion::Euler(0, 0, 10.0f * i));
        auto* capsule = link->AddComponent<physics::CapsuleCollider>();
        capsule->SetDirection(0);
        capsule->SetRadius(0.15f);
        capsule->SetHeight(0.6f);
        link->AddComponent<physics::SphereCollider>()->SetIsTrigger(true);
        auto* rb = link->AddComponent<Rigidbody>();
        // The first link has nothing to hang on, so six links get five joints. The anchor at x =
        // -0.3 is half the capsule height of 0.6, the end facing the previous link.
        if (previous) {
            auto* j = link->AddComponent<physics::CharacterJoint>();
            j->SetConnectedBody(previous);
            j->SetAnchor({-0.3f, 0, 0});
        }
        links.push_back(link);
        previous = rb;
        parent = link->transform();
    }
    for (int frame = 0; frame < 120; ++frame) {
        // Pushes links 0, 1, 2 and 3 at frames 0, 30, 60 and 90, so the index stays inside the six
        // links.
        if (frame % 30 == 0) links[frame / 30]->GetComponent<Rigidbody>()->AddForce({50, 20, 5});
        rt.Frame(0.02f);
    }
    std::vector<float> pose;
    for (GameObject* link : links) {
        Vector3 p = link->transform()->Position();
        Quaternion q = link->transform()->Rotation();
        // Seven floats per link, 42 in all; index 1 is the height of the first link.
        pose.insert(pose.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return pose;
}

TEST(WorldDeterminism, IdenticalRunsGiveIdenticalPoses) {
    std::vector<float> a = RunChainScene();
    std::vector<float> b = RunChainScene();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes allows no tolerance: a difference in the last bit of one float fails.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // Two runs in which nothing moved would also be identical, so this shows that the first link
    // left its starting height of 3.
    EXPECT_LT(a[1], 1.0f);  // it did fall
}

TEST_F(WorldTest, SceneLoadsLeaveTheWorldEmpty) {
    rt.RegisterScene("Arena", 1, [this] {
        Floor();
        GameObject* fighter = Make("fighter", {0, 2, 0});
        Body(fighter);
        Sphere(fighter);
        GameObject* hand = Make("hand", {1, 2, 0}, fighter->transform());
        Body(hand);
        Sphere(hand, 0.2f, true);
        auto* j = hand->AddComponent<physics::CharacterJoint>();
        j->SetConnectedBody(fighter->GetComponent<Rigidbody>());
    });
    // Repeated loads reveal leftovers: if the first scene's objects stayed, the second load would
    // count 4 bodies instead of 2.
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(rt.LoadSceneNow("Arena"));
        Step(5);
        EXPECT_EQ(world.BodyCount(), 2);
        EXPECT_EQ(world.ColliderCount(), 3);
        EXPECT_EQ(world.BulletObjectCount(), 4);  // floor, trigger, two bodies
        EXPECT_EQ(world.BulletConstraintCount(), 1);
    }
    rt.RegisterScene("Empty", 0, [] {});
    ASSERT_TRUE(rt.LoadSceneNow("Empty"));
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.ColliderCount(), 0);
    EXPECT_EQ(world.JointCount(), 0);
    EXPECT_EQ(world.BulletObjectCount(), 0);
    EXPECT_EQ(world.BulletConstraintCount(), 0);
    EXPECT_EQ(world.TouchingPairCount(), 0);
}

TEST_F(WorldTest, TimeScaleZeroFreezesPhysics) {
    physics::Physics::SetGravity({0, -4.9f, 0});
    GameObject* go = Make("body", {0, 5, 0});
    Sphere(go);
    Body(go);
    rt.GetClock().timeScale = 0;
    Step(20);
    // Exact equality is intended, because no step may touch the position at all.
    EXPECT_EQ(go->transform()->Position().y, 5.0f);
}

TEST_F(WorldTest, GravityIsKeptAcrossSceneLoadsAndReachesEveryBody) {
    rt.RegisterScene("Main", 1, [] {});
    physics::Physics::SetGravity({0, -4.9f, 0});
    rt.LoadSceneNow("Main");
    ExpectNear(physics::Physics::Gravity(), {0, -4.9f, 0});
    GameObject* go = Make("body", {0, 5, 0});
    Sphere(go);
    Rigidbody* rb = Body(go);
    Step();
    physics::Physics::SetGravity({0, -9.8f, 0});
    Step();
    // One step under each gravity adds up to -14.7 * kDt. A body that kept the gravity it was
    // created under would reach only -9.8 * kDt.
    EXPECT_NEAR(rb->Velocity().y, -(4.9f + 9.8f) * kDt, 1e-5f);
}

TEST_F(WorldTest, BadLayersAreRefusedWithAnError) {
    engine::LogCapture log;
    // Layers run from 0 to 31, so 32 is the first bad one. Each of these two calls must log one
    // error.
    physics::Physics::IgnoreLayerCollision(3, 32);
    physics::Physics::IgnoreCollision(nullptr, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    // The refused 32 must not have been clamped to the last valid layer.
    EXPECT_FALSE(physics::Physics::GetIgnoreLayerCollision(3, 31));
}

}  // namespace
}  // namespace physics_test
