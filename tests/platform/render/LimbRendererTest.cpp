/*
 * Builds a three-bone arm and checks that the limb renderer turns it into a chain of tapered
 * capsules in world space. Bone positions are read when segments, length or mesh are asked for, so
 * a test moves or destroys a bone and simply asks again. The mesh version tells whether that
 * request rebuilt anything.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/LimbRenderer.h"

using namespace render;
using engine::Vector3;

namespace {

class LimbRendererTest : public RenderFixture {
protected:
    // The offsets are local to the parent, so the bones stand at x = 0, 0.5 and 1 with y = 1.
    // Radii pair with bones by index.
    LimbRendererTest() {
        root = Make("UpperArm", {0, 1, 0})->transform();
        middle = rt.CreateGameObject("LowerArm", root)->transform();
        middle->SetLocalPosition({0.5f, 0, 0});
        end = rt.CreateGameObject("Hand", middle)->transform();
        end->SetLocalPosition({0.5f, 0, 0});
        limb = root->gameObject()->AddComponent<LimbRenderer>();
        limb->SetBones({root, middle, end});
        limb->SetRadii({0.12f, 0.1f, 0.08f});
    }
    engine::Transform *root, *middle, *end;
    LimbRenderer* limb;
};

TEST_F(LimbRendererTest, CapsulesRunFromBoneToBone) {
    auto segs = limb->Segments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].start, (Vector3{0, 1, 0}));
    EXPECT_EQ(segs[1].end, (Vector3{1, 1, 0}));
    EXPECT_FLOAT_EQ(segs[1].startRadius, 0.1f);
    EXPECT_FLOAT_EQ(segs[1].endRadius, 0.08f);
    EXPECT_FLOAT_EQ(limb->Length(), 1.0f);
    const Mesh& m = limb->WorldMesh();
    EXPECT_EQ(m.Validate(), "");
    // The round caps reach past the end bones by their radii: 0 - 0.12 on the left and 1 + 0.08 on
    // the right.
    EXPECT_NEAR(m.GetBounds().min.x, -0.12f, 1e-4f);
    EXPECT_NEAR(m.GetBounds().max.x, 1.08f, 1e-4f);
    for (const Vector3& n : m.Normals())
        ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
}

TEST_F(LimbRendererTest, StretchingTheEndStretchesTheDrawnLimb) {
    const unsigned before = limb->WorldMesh().Version();
    EXPECT_EQ(limb->WorldMesh().Version(), before) << "a still limb is not rebuilt";
    // Just the hand moves. The forearm becomes sqrt(2² + 0.5²), about 2.06, which with the 0.5
    // upper arm gives about 2.56. The cap then ends at x = 2.5 + 0.08.
    end->SetPosition({2.5f, 1.5f, 0});
    EXPECT_GT(limb->Length(), 2.0f);
    const Mesh& m = limb->WorldMesh();
    EXPECT_GT(m.Version(), before);
    EXPECT_NEAR(m.GetBounds().max.x, 2.58f, 1e-3f);
    EXPECT_TRUE(limb->WorldBounds().Contains({2.5f, 1.5f, 0}));
}

TEST_F(LimbRendererTest, DestroyedBonesDropOutOfTheChain) {
    // Destroyed at once, not at the end of a frame, so the next query must already skip the bone.
    // The end pointer must not be used after this.
    engine::DestroyImmediate(end->gameObject());
    EXPECT_EQ(limb->Bones().size(), 2u);
    EXPECT_EQ(limb->Segments().size(), 1u);
    EXPECT_EQ(limb->WorldMesh().Validate(), "");
}

}  // namespace
