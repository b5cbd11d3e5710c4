/*
 * Checks that objects carrying just a model name, a solid flag and an optional material are turned
 * into drawn objects, with a box collider when they are solid. The first tests call the builder
 * directly on single objects; the last puts it on a stage root as a component and lets frames do
 * the work on an arena placed below. A log sink counts warnings, so a test can also tell how often
 * a failure was reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/tables/ShapeModel.h"
#include "game/tables/ShapeModelBuilder.h"
#include "game/tables/ShapeModelRef.h"
#include "game/tables/StageArena.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

using namespace TavrikBattle;
using engine::GameObject;

namespace {

// The hats, weapons and arenas of content/ are drawn through the builder; the fighters stand on
// what it makes solid.
class ShapeModelBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // The callback holds a pointer to this fixture, so the returned id is kept and TearDown
        // removes the sink before the fixture is destroyed. The comparison adds 1 for a warning
        // and 0 for other levels.
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
            warnings += level == engine::LogLevel::Warning;
        });
    }
    void TearDown() override { engine::Log::RemoveSink(sink); }

    // Creates the mark alone. Nothing is drawn or solid until the builder has run on the object,
    // so a test can look at the result of that step by itself.
    GameObject* Mark(const std::string& model, bool solid, const std::string& material = "") {
        GameObject* go = GameObject::Create(model);
        auto* ref = go->AddComponent<ShapeModelRef>();
        ref->Model = model;
        ref->Solid = solid;
        ref->Material = material;
        return go;
    }

    // GoogleTest makes a new fixture for each test, so objects and the warning count start afresh.
    engine::Runtime rt;
    int warnings = 0;
    int sink = 0;
};

TEST_F(ShapeModelBuilderTest, MarksBecomeRenderersAndSolidOnesCollide) {
    GameObject* floor = Mark("Floor_Plain", true);
    GameObject* hat = Mark("Hat_TopHat", false);
    GameObject* tinted = Mark("Hat_Cap", false, "Acc_Gold");
    for (GameObject* go : {floor, hat, tinted})
        ShapeModelBuilder::Build(*go);

    auto model = ShapeModel::Load("Floor_Plain");
    auto* renderer = floor->GetComponent<render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // One submesh and one material per part of the model. With unequal counts a part would be
    // drawn with the wrong material or with none.
    EXPECT_EQ(renderer->mesh()->SubMeshes().size(), model->Parts.size());
    EXPECT_EQ(renderer->sharedMaterials().size(), model->Parts.size());
    EXPECT_EQ(renderer->mesh(), ShapeModelBuilder::MeshOf("Floor_Plain"));  // shared
    auto* box = floor->GetComponent<physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->Bounds().Max().y, 0, 1e-4f);  // floors have their top at y = 0
    EXPECT_NEAR(box->Bounds().Min().x, -15, 0.01f);

    EXPECT_NE(hat->GetComponent<render::MeshRenderer>(), nullptr);
    EXPECT_EQ(hat->GetComponent<physics::Collider>(), nullptr);
    auto* tint = tinted->GetComponent<render::MeshRenderer>();
    ASSERT_EQ(tint->sharedMaterials().size(), 1u);
    // A material named on the mark replaces the model's own, and it is the loaded asset itself and
    // not a copy.
    EXPECT_EQ(tint->sharedMaterial(), render::Material::Load("Acc_Gold"));

    ShapeModelBuilder::Build(*floor);  // again: nothing doubles
    EXPECT_EQ(floor->GetComponents<render::Renderer>().size(), 1u);
    EXPECT_EQ(floor->GetComponents<physics::Collider>().size(), 1u);
}

TEST_F(ShapeModelBuilderTest, AModelThatCannotBeReadLeavesItsObjectBareAndWarnsOnce) {
    GameObject* broken = Mark("NoSuchModel", true);
    ShapeModelBuilder::Build(*broken);
    // The second attempt must stay silent as well as bare: the failure is reported once, although
    // the object is built twice.
    ShapeModelBuilder::Build(*broken);
    EXPECT_EQ(broken->GetComponent<render::Renderer>(), nullptr);
    EXPECT_EQ(broken->GetComponent<physics::Collider>(), nullptr);
    EXPECT_EQ(warnings, 1);
}

TEST_F(ShapeModelBuilderTest, ARootDressesWhatIsPlacedBelowItBeforeThePhysicsStep) {
    GameObject* stageRoot = GameObject::Create("StageRoot");
    stageRoot->AddComponent<ShapeModelBuilder>();
    // The root is already running when the arena is added, so the builder has to notice children
    // that arrive later and not just those present at its start.
    rt.Frames(1);
    auto arena = StageArena::Load("Stage_Building5WallDay");
    ASSERT_TRUE(arena);
    GameObject* stage = arena->MakePrefab().Instantiate(stageRoot->transform());
    rt.Frames(2, 0.02f);
    for (const char* name : {"Floor", "WallL", "WallR"}) {
        GameObject* go = stage->transform()->Find(name)->gameObject();
        EXPECT_NE(go->GetComponent<physics::Collider>(), nullptr) << name;
        EXPECT_NE(go->GetComponent<render::Renderer>(), nullptr) << name;
    }
    physics::RaycastHit hit;
    // A ray straight down from height 3 has to stop at the floor's top, y = 0. This proves that
    // the new colliders are known to the physics queries and not merely attached.
    ASSERT_TRUE(physics::Physics::Raycast({2, 3, 0}, {0, -1, 0}, 10, ~0, &hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
}

}  // namespace
