/*
 * Checks the part of arena set-up that gives marked solid objects a box collider, without drawing
 * anything. Build handles one object and returns how many colliders it added, which the first two
 * tests use to tell new work from repeated work. In the last test a component on the stage root
 * does the same for the arena below it when the level set-up event is sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameEventManager.h"
#include "game/tables/ShapeModelCollider.h"
#include "game/tables/ShapeModelRef.h"
#include "game/tables/StageArena.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

using namespace TavrikBattle;
using engine::GameObject;

namespace {

// The fighters stand on and bump into the arena's solid objects.
class ShapeModelColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
            warnings += level == engine::LogLevel::Warning;
        });
    }
    // The event handlers are held statically by the manager and outlive the test's objects.
    // Clearing them keeps a later test's event from reaching a component that is gone. The sink is
    // removed here because its callback points to this fixture.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        GameLib::GameEventManager::RemoveEventHandleAll();
    }
    // The object gets its description but no collider yet, so that the return value of Build can
    // be checked.
    GameObject* Mark(const std::string& model, bool solid) {
        GameObject* go = GameObject::Create(model);
        auto* ref = go->AddComponent<ShapeModelRef>();
        ref->Model = model;
        ref->Solid = solid;
        return go;
    }

    engine::Runtime rt;
    int warnings = 0;
    int sink = 0;
};

TEST_F(ShapeModelColliderTest, SolidMarksGetABoxAroundTheirModelOnce) {
    GameObject* floor = Mark("Floor_Plain", true);
    GameObject* hat = Mark("Hat_TopHat", false);
    // The sum is 1 because the solid floor contributes one collider and the hat, which is not
    // solid, contributes none.
    EXPECT_EQ(ShapeModelCollider::Build(*floor) + ShapeModelCollider::Build(*hat), 1);
    auto* box = floor->GetComponent<physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->Bounds().Max().y, 0, 1e-4f);  // floors have their top at y = 0
    EXPECT_NEAR(box->Bounds().Min().x, -15, 0.01f);
    EXPECT_EQ(hat->GetComponent<physics::Collider>(), nullptr);
    EXPECT_EQ(ShapeModelCollider::Build(*floor), 0);  // again: nothing doubles
}

TEST_F(ShapeModelColliderTest, AModelThatCannotBeReadLeavesItsObjectBareAndWarnsOnce) {
    GameObject* broken = Mark("NoSuchModel", true);
    EXPECT_EQ(ShapeModelCollider::Build(*broken), 0);
    // The zero tells the caller that nothing was added, and the single warning counted below shows
    // that the repeated failure is not reported again.
    EXPECT_EQ(ShapeModelCollider::Build(*broken), 0);
    EXPECT_EQ(broken->GetComponent<physics::Collider>(), nullptr);
    EXPECT_EQ(warnings, 1);
}

TEST_F(ShapeModelColliderTest, TheStageRootMakesTheArenaSolidAtLevelSetUp) {
    GameObject* stageRoot = GameObject::Create("StageRoot");
    stageRoot->AddComponent<ShapeModelCollider>();
    auto arena = StageArena::Load("Stage_Building5WallDay");
    ASSERT_TRUE(arena);
    GameObject* stage = arena->MakePrefab().Instantiate(stageRoot->transform());
    // The arena must be in place before this event, which is what makes it solid. No frame is run
    // afterwards, so the colliders have to exist by the time the call returns.
    GameLib::GameEventManager::SendEvent(GameLib::GameEventType::NotificationInitLevel);
    for (const char* name : {"Floor", "WallL", "WallR"})
        EXPECT_NE(stage->transform()->Find(name)->gameObject()->GetComponent<physics::Collider>(),
                  nullptr)
            << name;
    physics::RaycastHit hit;
    ASSERT_TRUE(physics::Physics::Raycast({2, 3, 0}, {0, -1, 0}, 10, ~0, &hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    // Cast at height 1, above the floor's top at 0, so that what it meets is a wall and not the
    // ground.
    ASSERT_TRUE(physics::Physics::Raycast({0, 1, 0}, {1, 0, 0}, 20, ~0, &hit));
    EXPECT_LT(hit.point.x, 9.0f);  // the right-hand wall stands in the way
}

}  // namespace
