/*
 * Tests the controllers that move one material property between a lower and an upper limit over
 * time. A controller is added and given its renderers, the first step lets it start and take
 * private copies of their materials, and later steps advance the animation frame by frame. Values
 * are read back from the controller or from the material on the wall. The assigned fields must be
 * in place before the first step, since starting uses them.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "VfxFixture.h"
#include "game/effects/DisolveController.h"
#include "game/effects/MaterialController.h"
#include "game/effects/SpeedEFController.h"

using namespace TavrikBattle;

namespace {

constexpr const char* kDisolve = "_DisolvePow";

class MaterialAnimationTest : public VfxFixture {
protected:
    std::shared_ptr<render::Material> shared = Lit();
    render::MeshRenderer* wall = MakeQuad("Wall", shared);
    render::MeshRenderer* body = MakeQuad("Body", shared);

    // Puts the controller on the wall's object and has it drive both wall and body. Starting waits
    // for the next step, so a test can still change fields after this returns.
    template <class T>
    T* Add(float initFloat = 0.0f) {
        T* c = wall->gameObject()->AddComponent<T>();
        c->_meshRenderer = wall;
        c->_skinnedMeshRenderer = body;
        c->_initFloat = initFloat;
        return c;
    }

    // Looks the material up on each call, because the renderer holds the shared one before the
    // start and a private copy after it.
    float WallValue() { return wall->sharedMaterial()->GetFloat(kDisolve); }
};

TEST_F(MaterialAnimationTest, DissolveReachesOneExactlyInTheFrameHalfASecondHasPassed) {
    auto* c = Add<DisolveController>();
    Step();  // start: private copies
    c->StartAnimation(true);

    std::vector<float> values;
    for (int frame = 1; frame <= 35; ++frame) {
        Step();
        values.push_back(WallValue());
    }
    for (int i = 0; i < 29; ++i) {
        EXPECT_LT(values[i], 1.0f) << "frame " << i + 1;
        // A run takes 30 frames, so each adds 1/30: frame 15 gives 0.5 and frame 29 about 0.967.
        EXPECT_NEAR(values[i], (i + 1) / 30.0f, 1e-4f) << "frame " << i + 1;
        EXPECT_LT(values[i], values[i + 1]);
    }
    // Compared exactly, since the run must end on the limit itself and not on a rounded sum just
    // beside it, and then stay there.
    for (int i = 29; i < 35; ++i)
        EXPECT_EQ(values[i], 1.0f) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(c->Progress(), 1.0f);
    EXPECT_EQ(c->SetValue(), 1.0f);
}

TEST_F(MaterialAnimationTest, HidingHalfWayTakesTheWholeTimeBackToZero) {
    auto* c = Add<SpeedEFController>();
    Step();
    c->DisplayEffect();
    Step(15);
    ASSERT_NEAR(c->SetValue(), 0.5f, 1e-4f);

    // The way back starts at 0.5 and is spread over the full 30 frames, not run at the speed of
    // the way up: 0.25 after 15 frames, about 0.017 after 29, and 0 at the 30th.
    c->HideEffect();
    Step(15);
    EXPECT_NEAR(c->SetValue(), 0.25f, 1e-4f) << "half the time back is half the way back";
    Step(14);
    EXPECT_GT(c->SetValue(), 0.0f);
    Step();
    EXPECT_EQ(c->SetValue(), 0.0f);
    EXPECT_EQ(WallValue(), 0.0f);
    Step(5);
    EXPECT_EQ(c->SetValue(), 0.0f) << "the stopped increase does not come back";
}

TEST_F(MaterialAnimationTest, EachObjectAnimatesItsOwnCopyOfASharedMaterial) {
    render::MeshRenderer* bystander = MakeQuad("Bystander", shared);
    auto* c = wall->gameObject()->AddComponent<MaterialController>();
    c->_meshRenderer = wall;
    c->_initFloat = 0.4f;
    Step();

    EXPECT_NE(wall->sharedMaterial(), shared);
    EXPECT_EQ(wall->sharedMaterial(), c->MeshMaterial());
    EXPECT_FLOAT_EQ(WallValue(), 0.4f);
    c->PlayAnimation();  // IsIncrease false: down to 0
    // 40 frames are more than the 30 a run takes, so the limit has been reached by then.
    Step(40);
    EXPECT_EQ(WallValue(), 0.0f);
    c->StartAnimation(true);
    Step(40);
    EXPECT_EQ(WallValue(), 1.0f);

    // After a run down and a run up, the original material still has its first value: only the
    // copy was written.
    EXPECT_EQ(shared->GetFloat(kDisolve), 0.0f);
    EXPECT_EQ(bystander->sharedMaterial(), shared);
    EXPECT_EQ(body->sharedMaterial(), shared) << "a renderer not assigned keeps the asset";
}

TEST_F(MaterialAnimationTest, StartShowsTheInitialValueOnlyOnTheMaterialController) {
    // Set before any copy is made, so each private copy begins with 0.7 and an overwritten value
    // can be told from an untouched one.
    shared->SetFloat(kDisolve, 0.7f);
    auto* material = Add<MaterialController>(0.2f);
    Step();
    EXPECT_FLOAT_EQ(material->MeshMaterial()->GetFloat(kDisolve), 0.2f);
    EXPECT_FLOAT_EQ(material->SkinnedMeshMaterial()->GetFloat(kDisolve), 0.2f);

    render::MeshRenderer* other = MakeQuad("Other", shared);
    auto* disolve = other->gameObject()->AddComponent<DisolveController>();
    disolve->_meshRenderer = other;
    disolve->_initFloat = 0.2f;
    Step();
    ASSERT_NE(disolve->MeshMaterial(), nullptr);
    EXPECT_NE(disolve->MeshMaterial(), shared);
    EXPECT_FLOAT_EQ(disolve->MeshMaterial()->GetFloat(kDisolve), 0.7f);
    // This controller leaves its initial value unused at the start and shows it only on this call.
    disolve->InitDiplay();
    EXPECT_FLOAT_EQ(disolve->MeshMaterial()->GetFloat(kDisolve), 0.2f);
}

TEST_F(MaterialAnimationTest, StartAnimeFlagPlaysTheDissolveOnTheNextFrame) {
    auto* c = Add<DisolveController>();
    c->IsIncrease = true;
    Step();
    c->StartAnime = true;
    Step();
    // The flag acts as a one-time request: the frame that sees it starts the run and clears it, so
    // the run is not restarted on every frame.
    EXPECT_FALSE(c->StartAnime);
    Step(30);
    EXPECT_EQ(WallValue(), 1.0f);
}

TEST_F(MaterialAnimationTest, ValuesStayWithinTheLimits) {
    auto* c = Add<MaterialController>();
    c->_lowerLimit = 0.2f;
    c->_upperLimit = 0.8f;
    Step();
    EXPECT_FLOAT_EQ(c->SetValue(), 0.2f) << "the initial 0 is held at the lower limit";
    // Given a value, SetValue writes it, here cut from 5 to the upper limit 0.8; without one, it
    // only reads.
    c->SetValue(5.0f);
    EXPECT_FLOAT_EQ(WallValue(), 0.8f);

    c->StartAnimation(false);
    Step(15);
    // The run covers the distance between the limits, 0.8 to 0.2, so its middle at frame 15 is
    // 0.5.
    EXPECT_NEAR(c->SetValue(), 0.5f, 1e-4f);
    Step(15);
    EXPECT_FLOAT_EQ(c->SetValue(), 0.2f);
}

TEST_F(MaterialAnimationTest, ZeroAnimationTimeJumpsToTheLimitOnTheNextFrame) {
    auto* c = Add<DisolveController>();
    c->AnimationTime = 0.0f;
    Step();
    c->StartAnimation(true);
    // Starting does not move the value by itself; even a run of no length waits for the next
    // frame.
    EXPECT_EQ(c->SetValue(), 0.0f);
    Step();
    EXPECT_EQ(c->SetValue(), 1.0f);
    EXPECT_EQ(c->Progress(), 1.0f);
}

TEST_F(MaterialAnimationTest, OnlyMaterialsThatKnowThePropertyAreWritten) {
    auto sky = std::make_shared<render::Material>(render::ShaderKind::Sky);
    ASSERT_FALSE(sky->HasProperty(kDisolve));
    body->SetSharedMaterial(sky);
    auto* c = Add<MaterialController>(0.5f);
    c->_parametorName = "_BlinkEnable";
    Step();
    // The property is chosen by name. The wall's material knows this one and takes the initial
    // 0.5, while its dissolve value stays at 0.
    EXPECT_FLOAT_EQ(c->MeshMaterial()->GetFloat("_BlinkEnable"), 0.5f);
    EXPECT_EQ(c->MeshMaterial()->GetFloat(kDisolve), 0.0f);
    // The body's sky material has no such property, and writing must not add it.
    EXPECT_FALSE(c->SkinnedMeshMaterial()->HasProperty("_BlinkEnable"));
}

TEST_F(MaterialAnimationTest, MissingRenderersAndMaterialsAreSkipped) {
    render::MeshRenderer* bare = MakeQuad("Bare");  // no material at all
    auto* c = bare->gameObject()->AddComponent<MaterialController>();
    c->_meshRenderer = bare;
    c->_initFloat = 1.0f;
    Step();
    EXPECT_EQ(c->MeshMaterial(), nullptr);
    EXPECT_EQ(bare->sharedMaterial(), nullptr) << "no material is made up for it";
    c->PlayAnimation();
    Step(40);
    // IsIncrease is left false, so the value ends at 0 although it was given 1 to start with, and
    // no material is needed for that.
    EXPECT_EQ(c->SetValue(), 0.0f);
}

}  // namespace
