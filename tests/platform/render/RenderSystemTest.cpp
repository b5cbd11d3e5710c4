/*
 * Exercises the render system on its headless backend: opening, screenshots, overlay, input,
 * screen geometry, component registries and lighting. Each test gets a fresh runtime from its
 * fixture and mostly works through RenderSystem::Get(). Screenshot requests, overlay commands and
 * input events wait until rt.Frame or rt.Frames runs, so the tests compare the state before and
 * after stepping. Screen calls and enabling or disabling a component act at once, without a frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

using namespace render;

namespace {

// Hides the display from the process for the test's lifetime.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* v = std::getenv(name);
            // The value is copied into a string before unsetenv, because the pointer from getenv
            // may not survive a change to the environment. A variable that was not set is kept as
            // nullopt, so the destructor leaves it unset instead of restoring it as empty.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (auto& [name, value] : saved_)
            if (value) setenv(name, value->c_str(), 1);
    }

private:
    // The names are string literals, so keeping the bare pointers is enough.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class RenderSystemTest : public RenderFixture {};

TEST_F(RenderSystemTest, RunsHeadlessUnlessAWindowIsAskedFor) {
    RenderSystem& rs = RenderSystem::Get();
    EXPECT_EQ(rs.BackendName(), "null");
    EXPECT_TRUE(rs.IsHeadless());
    EXPECT_FALSE(rs.SimulatesParticleMotion());

    NoDisplay none;
    RenderOptions forced;
    forced.backend = RenderOptions::Backend::Null;
    EXPECT_EQ(RenderSystem::Install(forced), &rs) << "one render system per runtime";
    EXPECT_TRUE(rs.IsHeadless());

    // Capture starts after Install, so the error count at the end covers just the two Open calls
    // below.
    engine::LogCapture log;
    EXPECT_TRUE(rs.Open(RenderOptions{})) << "auto without a display is headless, as meant";
    EXPECT_TRUE(rs.IsHeadless());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No display: rendering headless"));

    RenderOptions window;
    // Asking for Gl by name turns the missing display into a failure: Open returns false, sets
    // LastError and logs one error, yet the system stays usable as headless. Auto in the same
    // situation succeeds with an Info line.
    window.backend = RenderOptions::Backend::Gl;
    EXPECT_FALSE(rs.Open(window));
    EXPECT_TRUE(rs.IsHeadless());
    EXPECT_NE(rs.LastError().find("no display"), std::string::npos) << rs.LastError();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(RenderSystemTest, HeadlessScreenshotFailsAtItsFrameWithTheReason) {
    RenderSystem& rs = RenderSystem::Get();
    engine::LogCapture log;
    std::optional<ScreenshotResult> heard;
    // The request names frame 3 of this fresh runtime. After two frames it is still pending and
    // the callback has not run; the third frame resolves it. Headless that means ok is false, with
    // the same message in the callback and in LastScreenshot().
    rs.RequestScreenshot(3, "never.png", [&](const ScreenshotResult& r) { heard = r; });
    rt.Frames(2);
    EXPECT_FALSE(heard);
    EXPECT_TRUE(rs.ScreenshotPending());
    rt.Frame(1.0f / 60);
    ASSERT_TRUE(heard);
    EXPECT_FALSE(heard->ok);
    EXPECT_NE(heard->message.find("xvfb-run"), std::string::npos) << heard->message;
    EXPECT_FALSE(rs.ScreenshotPending());
    EXPECT_EQ(rs.LastScreenshot()->message, heard->message);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The failed screenshot does not stop the frame from being counted: 2 + 1 = 3.
    EXPECT_EQ(rs.RenderedFrames(), 3);
}

TEST_F(RenderSystemTest, HeadlessFramesDropTheOverlayWithoutDrawing) {
    RenderSystem& rs = RenderSystem::Get();
    int drawerCalls = 0;
    rs.AddOverlayDrawer([&](Overlay&) { ++drawerCalls; });
    rs.overlay().DrawRect({0, 0, 10, 10}, engine::Color::White());
    rt.Frame(1.0f / 60);
    // The frame empties the command list even though nothing is drawn; otherwise commands would
    // pile up from frame to frame in a headless run.
    EXPECT_TRUE(rs.overlay().Commands().empty());
    EXPECT_EQ(drawerCalls, 0);
}

TEST_F(RenderSystemTest, InputArrivesAtTheNextFrameAsWellFormedSequences) {
    InputEvents& input = RenderSystem::Get().input();
    std::vector<std::string> seen;
    int id = input.AddPointerListener([&](const PointerEvent& e) {
        // Indexed by the numeric value of the event type, so the order here has to match the order
        // of PointerEvent::Type.
        static const char* names[] = {"down", "move", "up", "cancel"};
        seen.push_back(std::string(names[static_cast<int>(e.type)]) + std::to_string(e.pointerId));
    });
    using T = PointerEvent::Type;
    // Nine events go in and five come out. The first move has no pointer down yet and is dropped,
    // and the second down of pointer 0 is a duplicate. After up0 the next move of pointer 0 is
    // dropped, and after cancel1 the late up of pointer 1 is dropped too. What remains is down0,
    // move0, down1, up0, cancel1, with no pointer left down.
    for (auto [type, pid] : {std::pair{T::Move, 0},
                             {T::Down, 0},
                             {T::Down, 0},
                             {T::Move, 0},
                             {T::Down, 1},
                             {T::Up, 0},
                             {T::Move, 0},
                             {T::Cancel, 1},
                             {T::Up, 1}}) {
        PointerEvent e;
        e.type = type;
        e.pointerId = pid;
        e.position = {10.0f * pid, 20};
        input.Queue(e);
    }
    EXPECT_TRUE(seen.empty()) << "nothing before the frame's input step";
    rt.Frame(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"down0", "move0", "down1", "up0", "cancel1"}));
    EXPECT_EQ(input.PointersDown(), 0);

    input.RemoveListener(id);
    PointerEvent e;
    input.Queue(e);
    rt.Frame(1.0f / 60);
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_FALSE(RenderSystem::Get().QuitRequested());
    // A quit request is visible immediately, unlike queued events, which wait for a frame.
    input.RequestQuit();
    EXPECT_TRUE(RenderSystem::Get().QuitRequested());
}

TEST_F(RenderSystemTest, KeysAreDeliveredInOrderWithPointers) {
    InputEvents& input = RenderSystem::Get().input();
    std::vector<std::string> seen;
    // A plus marks a press and a minus a release, so one list shows both the order and the
    // direction of the events.
    input.AddKeyListener([&](const KeyEvent& k) { seen.push_back(k.name + (k.down ? "+" : "-")); });
    input.Queue(KeyEvent{27, "Escape", true, false});
    input.Queue(KeyEvent{27, "Escape", false, false});
    rt.Frame(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"Escape+", "Escape-"}));
}

TEST_F(RenderSystemTest, SafeAreaStaysInsideTheScreen) {
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
    const unsigned version = Screen::Version();
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::Version(), version) << "the same size is no change";
    EXPECT_EQ(Screen::GetOrientation(), Screen::Orientation::Portrait);
    Screen::SetSafeAreaInsets(0, 0, 34, 44);
    EXPECT_GT(Screen::Version(), version);
    // The third inset lifts the lower edge to y = 34, and both vertical insets shorten the height:
    // 960 - 34 - 44 = 882. After the resize below the same insets give 540 - 78 = 462.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 34, 540, 882}));
    Screen::SetSize(960, 540);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 34, 960, 462})) << "insets follow a resize";
    EXPECT_EQ(Screen::GetOrientation(), Screen::Orientation::Landscape);
    // An explicit safe area is clipped to the screen: x rises from -10 to 0 and the width of 5000
    // is cut to 960.
    Screen::SetSafeArea({-10, 0, 5000, 100});
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 960, 100}));
    // Zero and negative sizes are raised to 1, so width and height stay positive.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}

TEST_F(RenderSystemTest, ComponentsLeaveTheRegistryWhenDisabledOrDestroyed) {
    RenderSystem& rs = RenderSystem::Get();
    engine::GameObject* go = Make("Camera");
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(rs.Cameras().size(), 1u);
    cam->SetEnabled(false);
    EXPECT_TRUE(rs.Cameras().empty());
    cam->SetEnabled(true);
    engine::Destroy(go);
    // The destroyed camera is checked after a frame has run, whereas disabling it above emptied
    // the list at once.
    rt.Frame(1.0f / 60);
    EXPECT_TRUE(rs.Cameras().empty());
}

TEST_F(RenderSystemTest, FirstEnabledLightLightsTheSceneAndSkiesComeFromContent) {
    EXPECT_EQ(Light::Active(), nullptr);
    auto* sun = Make("Sun")->AddComponent<Light>();
    sun->transform()->SetEulerAngles({90, 0, 0});
    auto* lamp = Make("Lamp")->AddComponent<Light>();
    EXPECT_EQ(Light::Active(), sun);
    EXPECT_NEAR(sun->Direction().y, -1.0f, 1e-5f) << "pitched down 90 degrees it shines down";
    // Disabling the first light hands the role to the next enabled one; with no light at all
    // Active() is null.
    sun->SetEnabled(false);
    EXPECT_EQ(Light::Active(), lamp);

    Environment& env = RenderSystem::Get().environment();
    env.ApplyJson(engine::Json::parse(R"({"skyTop": "#102040", "skyBottom": [1, 0.5, 0]})"));
    // The last two hex digits are blue: 0x40 is 64, so 64 / 255 is about 0.251. The sky bottom is
    // given as three numbers and gets an alpha of 1.
    EXPECT_NEAR(env.skyTop.b, 64 / 255.0f, 1e-6f);
    EXPECT_EQ(env.skyBottom, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(env.ambientLight, Environment{}.ambientLight) << "members left out keep their value";
    EXPECT_ANY_THROW(env.ApplyJson(engine::Json::parse(R"({"ambient": "#zz"})")));
}

}  // namespace
