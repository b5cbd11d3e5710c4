/*
 * Checks how a sine deformer advances its phase, displaces points around its effector and chooses
 * the renderers it bends. The fixture puts the deformer on a body and gives it a child transform
 * as effector, the centre of the wobble. Phase moves on with frames, while Displacement and
 * Affects are asked directly, without stepping the runtime.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SineDeformer.h"

using namespace render;
using engine::Vector3;

namespace {

class SineDeformerTest : public RenderFixture {
protected:
    SineDeformerTest() {
        body = Make("Body");
        deformer = body->AddComponent<SineDeformer>();
        effector = rt.CreateGameObject("Effector", body->transform())->transform();
        deformer->SetEffector(effector);
    }
    // All three point into objects created through rt and are not freed here.
    engine::GameObject* body;
    SineDeformer* deformer;
    engine::Transform* effector;
};

TEST_F(SineDeformerTest, KeepsItsValuesAcrossFrames) {
    deformer->SetPeakMultiplier(0.25f);
    deformer->SetFrequency(8);
    deformer->SetAnimationSpeed(20);
    effector->SetPosition({0.3f, 1.2f, 0});
    rt.Frames(3);
    EXPECT_FLOAT_EQ(deformer->PeakMultiplier(), 0.25f);
    EXPECT_FLOAT_EQ(deformer->Frequency(), 8);
    EXPECT_FLOAT_EQ(deformer->AnimationSpeed(), 20);
    EXPECT_EQ(deformer->EffectorPosition(), (Vector3{0.3f, 1.2f, 0}));
    // Three frames at speed 20 give 20 * 3 / 60 = 1 radian. That is below a full turn, so the fmod
    // leaves it unchanged.
    EXPECT_NEAR(deformer->Phase(), std::fmod(20.0f * 3 / 60, engine::Mathf::PI * 2), 1e-4f)
        << "the wave moves on by the animation speed every second of game time";

    deformer->SetEnabled(false);
    float phase = deformer->Phase();
    rt.Frames(3);
    EXPECT_FLOAT_EQ(deformer->Phase(), phase) << "a disabled wobble stands still";
    deformer->SetEffector(nullptr);
    // With no effector the centre falls back to the position of the deformer's own object.
    EXPECT_EQ(deformer->EffectorPosition(), body->transform()->Position());
}

TEST_F(SineDeformerTest, WobbleIsRadialBoundedAndFadesWithDistance) {
    deformer->SetPeakMultiplier(1.0f);
    deformer->SetAmplitude(0.1f);
    deformer->SetRadius(1.0f);
    deformer->SetFrequency(4);
    // The largest allowed push is amplitude times peak multiplier, here 0.1.
    const float bound = 0.1f * 1.0f;
    EXPECT_EQ(deformer->Displacement(effector->Position()), Vector3{})
        << "no direction at the centre";
    float strongest = 0;
    for (float r = 0.05f; r < 4; r += 0.05f) {
        Vector3 p{r, 0, 0};
        Vector3 d = deformer->Displacement(p);
        EXPECT_LE(d.Magnitude(), bound + 1e-6f);
        EXPECT_NEAR(d.y, 0, 1e-6f) << "pushes along the line from the centre";
        strongest = std::max(strongest, d.Magnitude());
    }
    // The wave must reach more than 0.05 somewhere along the samples; without this, a displacement
    // of zero everywhere would pass the upper bound.
    EXPECT_GT(strongest, 0.5f * bound);
    // The limit works out to 0.0001, a thousandth of the bound, at three times the radius.
    EXPECT_LT(deformer->Displacement({3, 0, 0}).Magnitude(), 1e-4f * bound * 10) << "gone far away";
    deformer->SetPeakMultiplier(0);
    EXPECT_EQ(deformer->Displacement({0.4f, 0, 0}), Vector3{});
}

TEST_F(SineDeformerTest, BendsItsObjectsRenderersUnlessGivenTargets) {
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Sphere());
    auto* own = body->AddComponent<MeshRenderer>(mesh);
    auto* arm = rt.CreateGameObject("Arm", body->transform())->AddComponent<MeshRenderer>(mesh);
    auto* other = Make("Other")->AddComponent<MeshRenderer>(mesh);
    EXPECT_TRUE(deformer->Affects(*own));
    EXPECT_TRUE(deformer->Affects(*arm));
    EXPECT_FALSE(deformer->Affects(*other));
    // Explicit targets replace the default choice of the object and its children instead of adding
    // to it, so the body's own renderer drops out.
    deformer->SetTargets({other});
    EXPECT_FALSE(deformer->Affects(*own));
    EXPECT_TRUE(deformer->Affects(*other));
}

}  // namespace
