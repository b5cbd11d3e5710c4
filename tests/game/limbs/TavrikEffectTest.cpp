/*
 * Runs the body's wobble on a small hand-built scene and checks how its values move over time. The
 * effect blends peak, frequency and speed towards targets within a timed phase, and when a phase
 * runs out it fades to the idle wobble. A hit starts a new phase and moves the wobble's centre to
 * the struck volume. The tests advance time in frames of 1/60 s, so each frame count places a
 * check just before or just after a phase ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/fighters/TavrikEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/SineDeformer.h"

using namespace TavrikBattle;
using engine::Vector3;

namespace {

// A body with its deformer and the wobble's centre, and a struck volume beside it.
class TavrikEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        rt = std::make_unique<engine::Runtime>();
        {
            engine::Runtime::BuildScope scope;
            engine::GameObject* body = engine::GameObject::Create("Body");
            // Away from the origin, so that mixing up local and world positions would show.
            body->transform()->SetPosition({1, 1, 0});
            deformer = body->AddComponent<render::SineDeformer>();
            effector = engine::GameObject::Create("Centre", body->transform())->transform();
            deformer->SetEffector(effector);
            effect = body->AddComponent<TavrikEffect>();
            effect->Deformer = deformer;
            effect->Effector = effector;
            volume = engine::GameObject::Create("Volume", body->transform())->transform();
            volume->SetLocalPosition({0, 0.5f, 0});
        }
        // All references are wired before the first frame runs.
        Frames(1);
    }
    void Frames(int n) { rt->Frames(n, 1.0f / 60.0f); }
    // The effect's current values must have reached the deformer, which holds its own copies.
    void ExpectHanded() const {
        EXPECT_FLOAT_EQ(deformer->PeakMultiplier(), effect->PeakMultiplier());
        EXPECT_FLOAT_EQ(deformer->Frequency(), effect->Frequency());
        EXPECT_FLOAT_EQ(deformer->AnimationSpeed(), effect->AnimationSpeed());
    }

    std::unique_ptr<engine::Runtime> rt;
    render::SineDeformer* deformer = nullptr;
    engine::Transform* effector = nullptr;
    engine::Transform* volume = nullptr;
    TavrikEffect* effect = nullptr;
};

TEST_F(TavrikEffectTest, ItStartsGentleAndSettlesToTheIdleWobble) {
    // Compared with a tolerance, because one frame has already run in SetUp.
    EXPECT_NEAR(effect->Frequency(), TavrikEffect::StartFrequency, 1e-4f);
    ExpectHanded();
    Frames(65);  // the first phase lasts a second, then the fade begins
    EXPECT_FLOAT_EQ(effect->TargetPeakMultiplier(), TavrikEffect::IdlePeakMultiplier);
    EXPECT_FLOAT_EQ(effect->TimeMax(), TavrikEffect::FadeTime);
    // 130 frames are about 2.17 s, longer than the fade of 2 s.
    Frames(130);
    EXPECT_NEAR(effect->PeakMultiplier(), TavrikEffect::IdlePeakMultiplier, 1e-3f);
    ExpectHanded();
}

TEST_F(TavrikEffectTest, AHitWobblesFastAtTheStruckSpotThenFadesBack) {
    // 200 frames, about 3.3 s, outlast the first second and the fade, so the hit strikes a body in
    // its idle wobble.
    Frames(200);
    // The offset is in the volume's local space, and 1.25 is the length of the hit's phase in
    // seconds.
    effect->Impact(volume, {0.2f, 0, 0}, 1.25f);  // an ordinary hit at level difference 30
    EXPECT_EQ(effector->Parent(), volume);
    EXPECT_FLOAT_EQ(effect->TargetFrequency(), 8.0f);
    EXPECT_FLOAT_EQ(effect->TargetAnimationSpeed(), 20.0f);
    EXPECT_FLOAT_EQ(effect->TargetPeakMultiplier(), 0.25f);

    Frames(30);  // part-way: the centre is on its way to the struck spot
    // The volume stands at (1, 1.5, 0), so the struck spot is (1.2, 1.5, 0), about 0.54 from the
    // body's centre.
    const Vector3 struck = volume->TransformPoint({0.2f, 0, 0});
    const Vector3 body = effect->transform()->Position();
    const float toStruck = (effector->Position() - struck).Magnitude();
    // Not there yet, but nearer than where it began: the centre glides and does not jump.
    EXPECT_GT(toStruck, 0.01f);
    EXPECT_LT(toStruck, (body - struck).Magnitude());
    EXPECT_GT(effect->Frequency(), 4.5f);

    // 30 and 44 frames make 74, just short of the 75 that fill 1.25 s.
    Frames(44);  // 1.23 s: nearly there
    EXPECT_NEAR(effect->Frequency(), 8.0f, 0.05f);
    EXPECT_NEAR(effect->AnimationSpeed(), 20.0f, 0.1f);
    EXPECT_LT((effector->Position() - struck).Magnitude(), 0.02f);
    ExpectHanded();

    Frames(2);  // past 1.25 s: the fade to the idle wobble over 2 s
    EXPECT_FLOAT_EQ(effect->TargetFrequency(), TavrikEffect::IdleFrequency);
    EXPECT_FLOAT_EQ(effect->TimeMax(), TavrikEffect::FadeTime);
    // Nearly the whole fade has passed by now, so the values are close to idle but need a
    // tolerance.
    Frames(119);
    EXPECT_NEAR(effect->Frequency(), TavrikEffect::IdleFrequency, 0.01f);
    EXPECT_NEAR(effect->PeakMultiplier(), TavrikEffect::IdlePeakMultiplier, 1e-3f);
    // The centre has to come home too, or the idle wobble would stay at the struck spot.
    EXPECT_LT((effector->Position() - body).Magnitude(), 1e-3f);
}

}  // namespace
