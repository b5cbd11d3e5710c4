/*
 * Checks how shape models become meshes, first one part at a time and then for marked objects in a
 * scene. The fixture writes a tiny content folder with one two-part model and two materials, so
 * the results do not depend on the shipped content. Build walks the children of an arena, gives
 * each object with a known model a renderer, and returns how many it added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "game/scenes/ShapeModelView.h"
#include "game/tables/ShapeModelRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"

using namespace TavrikBattle;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// A content folder of its own: one model of two parts and its materials.
class ShapeModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // The process id keeps test processes running at the same time out of each other's
        // folders; the removal below clears what an earlier process with the same id may have
        // left.
        root = fs::temp_directory_path() / ("tavrik-shapes-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "materials");
        fs::create_directories(root / "models");
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before anything loads it.
        std::ofstream(root / "materials" / "ViewTest_Red.json")
            << R"({"name": "ViewTest_Red", "shader": "lit", "color": "#ff0000"})";
        std::ofstream(root / "materials" / "ViewTest_Blue.json")
            << R"({"name": "ViewTest_Blue", "shader": "lit", "color": "#0000ff"})";
        std::ofstream(root / "models" / "ViewTest_Post.json") << R"({"parts": [
            {"shape": "box", "size": [2, 1, 4], "position": [0, -0.5, 0], "material": "ViewTest_Red"},
            {"shape": "cylinder", "size": [1, 3, 1], "position": [0, 1.5, 0], "material": "ViewTest_Blue"}]})";
        // The content root is switched before the runtime is created, so it starts on the test's
        // own folder.
        engine::Resources::SetContentRoot(root);
        rt = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        // The runtime goes first, while the content root and its files still exist.
        rt.reset();
        engine::Resources::SetContentRoot({});
        fs::remove_all(root);
    }
    engine::GameObject* Marked(const std::string& name, const std::string& model,
                               engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        // Only the model is named here; a test that wants a material override sets it afterwards.
        go->AddComponent<ShapeModelRef>()->Model = model;
        return go;
    }

    fs::path root;
    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(ShapeModelViewTest, EachShapeFillsTheExtentItsPartGives) {
    struct Case {
        ShapeModel::Shape shape;
        Vector3 size;
    } cases[] = {
        {ShapeModel::Shape::Box, {2, 1, 4}},      {ShapeModel::Shape::Sphere, {1, 2, 3}},
        {ShapeModel::Shape::Cylinder, {1, 3, 2}}, {ShapeModel::Shape::Cone, {2, 1, 2}},
        {ShapeModel::Shape::Capsule, {1, 3, 2}},  {ShapeModel::Shape::Torus, {2, 0.5f, 3}},
        {ShapeModel::Shape::Wedge, {3, 1, 1}},    {ShapeModel::Shape::Prism, {2, 1, 2}},
    };
    for (const Case& c : cases) {
        ShapeModel::Part part;
        part.ShapeKind = c.shape;
        part.Size = c.size;
        // Off the origin in all three axes, so that a part left unplaced or shifted along the
        // wrong axis fails the centre check.
        part.Position = {5, 6, 7};
        part.Sides = 4;  // a square column reaches its corners only along the diagonals
        const render::Bounds b = ShapeModelView::PartMesh(part).GetBounds();
        SCOPED_TRACE(ShapeModel::ToString(c.shape));
        ExpectNear(b.Center(), {5, 6, 7});
        EXPECT_NEAR(b.Size().y, c.size.y, 1e-3f);
        // For that reason the prism is checked only for its centre and height.
        if (c.shape != ShapeModel::Shape::Prism) {
            // Looser than the height, because a round outline made of flat facets may fall
            // slightly short of its full width.
            EXPECT_NEAR(b.Size().x, c.size.x, 2e-2f);
            EXPECT_NEAR(b.Size().z, c.size.z, 2e-2f);
        }
    }
}

TEST_F(ShapeModelViewTest, MarkedObjectsGetOneSubMeshPerPartWithItsMaterial) {
    engine::GameObject* arena = engine::GameObject::Create("Arena");
    engine::GameObject* post = Marked("Post", "ViewTest_Post", arena->transform());
    engine::GameObject* hidden = Marked("Hidden", "ViewTest_Post", arena->transform());
    // Inactive objects must be built as well, so that they are ready when they are switched on.
    hidden->SetActive(false);
    engine::GameObject* tinted = Marked("Tinted", "ViewTest_Post", arena->transform());
    // An override replaces the materials of all parts, so this object ends with one material where
    // the others have two.
    tinted->GetComponent<ShapeModelRef>()->Material = "ViewTest_Blue";
    Marked("Missing", "ViewTest_NoSuchModel", arena->transform());

    // Post, Hidden and Tinted count; the object whose model does not exist is passed over.
    EXPECT_EQ(ShapeModelView::Build(*arena), 3);
    auto* r = post->GetComponent<render::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // The sizes are asserted before the lists are indexed.
    ASSERT_EQ(r->mesh()->SubMeshes().size(), 2u);
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    EXPECT_EQ(r->sharedMaterials()[0]->Name(), "ViewTest_Red");
    EXPECT_EQ(r->sharedMaterials()[1]->Name(), "ViewTest_Blue");
    // The box covers y from -1 to 0 and the cylinder from 0 to 3, so together they reach from -1
    // to 3. In x and z the box is the wider part, with half sizes 1 and 2.
    ExpectNear(r->mesh()->GetBounds().min, {-1, -1, -2});
    ExpectNear(r->mesh()->GetBounds().max, {1, 3, 2});
    EXPECT_NE(hidden->GetComponent<render::MeshRenderer>(), nullptr);
    ASSERT_EQ(tinted->GetComponent<render::MeshRenderer>()->sharedMaterials().size(), 1u);
    EXPECT_EQ(tinted->GetComponent<render::MeshRenderer>()->sharedMaterial()->Name(),
              "ViewTest_Blue");

    // the mesh is the model's, shared; a second pass adds nothing
    EXPECT_EQ(r->mesh(), hidden->GetComponent<render::MeshRenderer>()->mesh());
    EXPECT_EQ(ShapeModelView::Build(*arena), 0);
    // Counts all renderers on the object, so a duplicate from the second pass would show.
    EXPECT_EQ(post->GetComponents<render::Renderer>().size(), 1u);
}

}  // namespace
