/*
 * Tests three small debug tools: a stored switch that hides a list of objects, a sampler that
 * turns the screen metrics into text, and a component that sets the target frame rate. The switch
 * tests share a fixture that gives each test an empty store in memory and a new runtime. They set
 * the switch, add the component, run a frame and then look at which objects are active.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/debug/DebugCaptureMode.h"
#include "game/debug/ScreenSampler.h"
#include "game/debug/VSyncSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ScreenMetrics.h"

using HyperCasualTemplate::DebugCaptureMode;

namespace {

// A screen with a mesh under it, a second listed object, and the capture component on an
// object that is itself listed.
class CaptureModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        prefs::PlayerPrefs::OpenInMemory();
        rt = std::make_unique<engine::Runtime>();
        screen = engine::GameObject::Create("Screen");
        engine::GameObject* badge = engine::GameObject::Create("Badge", screen->transform());
        mesh = badge->AddComponent<render::MeshRenderer>();
        other = engine::GameObject::Create("Other");
        self = engine::GameObject::Create("Capture");
    }
    void TearDown() override {
        // The runtime goes first, so its objects are taken down while the store is still open.
        rt.reset();
        prefs::PlayerPrefs::Close();
    }
    DebugCaptureMode* AddCapture() {
        // The scope holds back the component's waking until this function returns, by which time
        // the list of objects is filled in.
        engine::Runtime::BuildScope scope;
        auto* capture = self->AddComponent<DebugCaptureMode>();
        capture->disableObjects = {screen, other, self};
        return capture;
    }

    std::unique_ptr<engine::Runtime> rt;
    engine::GameObject *screen = nullptr, *other = nullptr, *self = nullptr;
    render::MeshRenderer* mesh = nullptr;
};

TEST_F(CaptureModeTest, NothingStoredIsOffAndTheStoreHoldsOneOrZero) {
    EXPECT_FALSE(DebugCaptureMode::CaptureMode());
    DebugCaptureMode::SetCaptureMode(true);
    EXPECT_EQ(prefs::PlayerPrefs::GetInt("CaptureMode"), 1);
    EXPECT_TRUE(DebugCaptureMode::CaptureMode());
    prefs::PlayerPrefs::SetInt("CaptureMode", 2);  // only 1 is on
    EXPECT_FALSE(DebugCaptureMode::CaptureMode());
}

// The component's own object is in the list too and has to be passed over: a component that hid
// itself could not bring the others back.
TEST_F(CaptureModeTest, StoredOnEveryListedObjectStartsHiddenButTheComponentsOwn) {
    prefs::PlayerPrefs::SetInt("CaptureMode", 1);
    AddCapture();
    rt->Frames(1);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FALSE(mesh->Enabled());
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_TRUE(self->ActiveSelf());
}

TEST_F(CaptureModeTest, SwitchedOffWhileRunningTheObjectsShowAgainAtOnce) {
    DebugCaptureMode::SetCaptureMode(true);
    DebugCaptureMode* capture = AddCapture();
    rt->Frames(1);
    // No frame runs between this call and the checks, so the change has to reach the component
    // from within the setter.
    DebugCaptureMode::SetCaptureMode(false);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_TRUE(mesh->Enabled());
    EXPECT_TRUE(other->ActiveSelf());
    // a disabled component no longer follows the switch
    capture->SetEnabled(false);
    DebugCaptureMode::SetCaptureMode(true);
    EXPECT_TRUE(screen->ActiveSelf());
}

TEST(ScreenSamplerTest, SixItemsEachOnTheirOwnLines) {
    engine::Runtime rt;
    ui::ScreenMetrics m;
    m.width = 540;
    m.height = 960;
    m.safeArea = {0, 40, 540, 880};
    ui::ScreenMetrics::Set(m);
    EXPECT_EQ(TavrikBattle::ScreenSampler::Sample(),
              "Screen: 540 x 960\nSafe area:\n(0, 40, 540, 880)\nOrientation: Portrait\n"
              "Brightness: 1\nCutouts: 0\n\n");
}

TEST(VSyncSettingTest, AsksForSixtyFramesASecondWhenCreated) {
    engine::Runtime rt;
    // Reading the runtime's starting value first shows that the 60 below comes from the component.
    EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
    engine::GameObject::Create("VSync")->AddComponent<TavrikBattle::VSyncSetting>();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

}  // namespace
