/*
 * Checks what finally reaches the rendered camera. Virtual cameras compete by priority, the brain
 * copies the winner's pose and lens to the real camera each frame, and active impulse sources add
 * a short offset on top. The impulse tests run a source alone, without a brain, while the others
 * read the real camera after a frame. The brain keeps the pose without the shake separately, so an
 * offset cannot build up from frame to frame.
 */
#include <cmath>

#include "CameraFixture.h"
#include "game/camera/CameraBrain.h"
#include "game/camera/ImpulseSource.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"

using namespace TavrikBattle;
using engine::Vector3;

namespace {

class CameraRigTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // Starts at z = -20, away from the poses the virtual cameras use, so a pose that was not
        // copied shows up at once.
        engine::GameObject* go = Make("MainCamera", {0, 0, -20});
        go->SetTag(render::Camera::kMainCameraTag);
        camera = go->AddComponent<render::Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    Vector3 CameraPos() const { return camera->transform()->Position(); }

    render::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

// --- impulses --------------------------------------------------------------------------------

TEST_F(CameraFixture, AnImpulseShakesInProportionToItsStrengthAndFadesOut) {
    auto* weak = Make("Weak")->AddComponent<ImpulseSource>();
    auto* strong = Make("Strong")->AddComponent<ImpulseSource>();
    weak->GenerateImpulse(2.0f);
    strong->GenerateImpulse(6.0f);
    float largest = 0.0f;
    // Fourteen frames at 1/60 second last 0.233 seconds, inside the quarter-second shake. Both
    // sources started together, so at each frame the stronger offset must be 6 / 2 = 3 times the
    // weaker one.
    for (int frame = 0; frame < 14; ++frame) {
        const Vector3 w = weak->Offset(), s = strong->Offset();
        ExpectNear(s, w * 3.0f, 1e-5f);
        EXPECT_EQ(s.z, 0.0f);  // in the view plane
        largest = std::max(largest, s.Magnitude());
        EXPECT_LE(s.Magnitude(), 6.0f * strong->AmplitudePerStrength + 1e-5f);
        Frames(1);
    }
    // The ratio and the upper bound would both hold for a shake that stayed at zero. This demands
    // at least half of the full amplitude at some frame.
    EXPECT_GT(largest, 0.5f * 6.0f * strong->AmplitudePerStrength);
    Frames(2);  // 16 frames: past the quarter second
    EXPECT_FALSE(strong->IsShaking());
    ExpectNear(strong->Offset(), {});
    EXPECT_EQ(strong->ImpulseCount(), 1);
    EXPECT_FLOAT_EQ(strong->LastStrength(), 6.0f);
}

// Zero and negative strengths start no shake, yet the calls are still counted.
TEST_F(CameraFixture, NoStrengthNoShake) {
    auto* source = Make("Source")->AddComponent<ImpulseSource>();
    source->GenerateImpulse(0.0f);
    source->GenerateImpulse(-3.0f);
    EXPECT_FALSE(source->IsShaking());
    EXPECT_EQ(source->ImpulseCount(), 2);
}

// Seeding twice with 7 must give the same first value. If the impulse drew from the shared
// generator in between, the second draw would differ and gameplay randomness would depend on
// camera shakes.
TEST_F(CameraFixture, AShakeLeavesTheSharedRandomSequenceAlone) {
    engine::Random::InitState(7);
    const float expected = engine::Random::Value();
    engine::Random::InitState(7);
    Make("Source")->AddComponent<ImpulseSource>()->GenerateImpulse(6.0f);
    EXPECT_EQ(engine::Random::Value(), expected);
}

// --- the brain -------------------------------------------------------------------------------

TEST_F(CameraRigTest, TheRealCameraTakesTheLiveVirtualCamerasPoseAndLens) {
    VirtualCamera* lens = MakeLens({1, 2, -7}, 0.0f, {5, 10, 0});
    lens->FieldOfView = 45.0f;
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), lens);
    ExpectNear(CameraPos(), {1, 2, -7});
    ExpectNear(camera->transform()->Forward(), lens->transform()->Forward());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 960.0f);  // the screen's, with no override
    lens->AspectOverride = 2.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
}

// With equal priorities the camera enabled last wins, so switching one off and on moves it to the
// front. A higher priority overrides that order. Once its object is inactive it no longer
// competes, and the next frame uses the other.
TEST_F(CameraRigTest, TheHighestPriorityIsLiveAndTheLastEnabledBreaksTies) {
    VirtualCamera* a = MakeLens({1, 0, 0});
    VirtualCamera* b = MakeLens({2, 0, 0});
    EXPECT_EQ(VirtualCamera::Live(), b);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), a);
    b->Priority = 1;
    EXPECT_EQ(VirtualCamera::Live(), b);
    b->gameObject()->SetActive(false);
    Frames(1);
    ExpectNear(CameraPos(), {1, 0, 0});
}

// Losing the last virtual camera clears the active one but leaves the last copied pose, instead of
// jumping to the origin or to the starting place.
TEST_F(CameraRigTest, WithNoLiveVirtualCameraTheCameraStaysPut) {
    VirtualCamera* lens = MakeLens({3, 1, -5});
    Frames(1);
    lens->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(brain->ActiveCamera(), nullptr);
    ExpectNear(CameraPos(), {3, 1, -5});
}

// From (0, 0, -5) to (5, 0, 0) the direction is (5, 0, 5), which normalises to the expected
// diagonal. The turn is applied to the real camera alone.
TEST_F(CameraRigTest, ALookAtTargetTurnsTheCameraTowardIt) {
    VirtualCamera* lens = MakeLens({0, 0, -5});
    lens->LookAt = Make("Target", {5, 0, 0})->transform();
    Frames(1);
    ExpectNear(camera->transform()->Forward(), Vector3{1, 0, 1}.Normalized());
    ExpectNear(lens->transform()->Forward(), {0, 0, 1});  // the rig itself never turns
}

TEST_F(CameraRigTest, TheShakeRidesOnThePoseAndLeavesNoTrace) {
    MakeLens({0, 1, -5});
    auto* source = Make("Rig")->AddComponent<ImpulseSource>();
    brain->ImpulseSources = {source};
    Frames(1);
    source->GenerateImpulse(6.0f);
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        ExpectNear(brain->BasePosition(), {0, 1, -5});
        largest = std::max(largest, Vector3::Distance(CameraPos(), {0, 1, -5}));
    }
    EXPECT_GT(largest, 0.05f);
    // Twenty frames after the impulse, a third of a second, the shake is over. The exact return
    // shows that no offset was left in the pose.
    Frames(10);
    ExpectNear(CameraPos(), {0, 1, -5});
}

}  // namespace
