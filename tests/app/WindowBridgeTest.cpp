/*
 * Checks that pointer events and screen changes on the window's side reach the UI within the same
 * frame. A test queues events on the render system's input and runs a frame, in which the bridge
 * hands them to the UI; recorders on the targets write what they receive to a shared log.
 * Comparing the whole log also catches events that are doubled, lost or out of order.
 */
#include <gtest/gtest.h>

#include "app/WindowBridge.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "tests/platform/ui/UiFixture.h"

using tavrik::WindowBridge;
using Strings = std::vector<std::string>;

namespace {

// The window's side of input is the render system's event queue; headless it is filled by
// hand here, exactly as the window fills it from SDL.
class WindowBridgeTest : public uitest::UiTest {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        render::RenderOptions o;
        o.backend = render::RenderOptions::Backend::Null;
        // The render system must exist before the bridge is added, as the bridge is built on a
        // reference to it. The Null backend lets this run without a display.
        rs = render::RenderSystem::Install(o);
        runtime.AddSystem<WindowBridge>(*rs);
        canvas = MakeCanvas();
    }
    // The screen's size, density and insets are static and outlive a test, so those set by the
    // resize test would otherwise carry over to the next one.
    void TearDown() override { render::Screen::Reset(); }
    void Queue(render::PointerEvent::Type type, int id, engine::Vector2 at) {
        // The last field is true for ids from 0 up, which are fingers, and false for the mouse,
        // whose id is negative.
        rs->input().Queue(render::PointerEvent{type, id, at, id >= 0});
    }

    render::RenderSystem* rs = nullptr;
    ui::RectTransform* canvas = nullptr;
};

TEST_F(WindowBridgeTest, ATouchFromTheWindowIsRoutedInTheFrameItArrives) {
    MakeTarget("Handle", canvas, 0, 0, 100, 100);
    // Press and release arrive between two frames. Both must be routed in order, and the release
    // on the same target makes a click.
    Queue(render::PointerEvent::Type::Down, 0, {50, 50});
    Queue(render::PointerEvent::Type::Up, 0, {50, 50});
    runtime.Frame(1 / 60.0f);
    EXPECT_EQ((Strings{"Handle.down", "Handle.up", "Handle.click"}), log);
}

TEST_F(WindowBridgeTest, AMouseDragKeepsItsPointerNumberAndEndsWhereReleased) {
    uitest::PointerRecorder* handle = MakeTarget("Handle", canvas, 0, 0, 100, 100);
    Queue(render::PointerEvent::Type::Down, render::PointerEvent::kMouse, {50, 50});
    runtime.Frame(1 / 60.0f);
    // The pointer leaves the 100 by 100 handle here, yet the handle keeps receiving it because the
    // press began there. This one move yields both the begin and the first drag.
    Queue(render::PointerEvent::Type::Move, render::PointerEvent::kMouse, {200, 300});
    runtime.Frame(1 / 60.0f);
    Queue(render::PointerEvent::Type::Up, render::PointerEvent::kMouse, {250, 400});
    runtime.Frame(1 / 60.0f);
    // No click is logged after the release, since the press had become a drag.
    EXPECT_EQ((Strings{"Handle.down", "Handle.begin", "Handle.drag", "Handle.up", "Handle.end"}),
              log);
    EXPECT_EQ(handle->last.pointerId, -1);
    // The end takes its place from the release at (250, 400), not from the last move at (200,
    // 300).
    EXPECT_FLOAT_EQ(handle->last.position.x, 250);
    EXPECT_FLOAT_EQ(handle->last.position.y, 400);
}

TEST_F(WindowBridgeTest, EveryKindOfPointerEventKeepsItsKind) {
    const std::pair<render::PointerEvent::Type, ui::PointerEvent::Type> kinds[] = {
        {render::PointerEvent::Type::Down, ui::PointerEvent::Type::Down},
        {render::PointerEvent::Type::Move, ui::PointerEvent::Type::Move},
        {render::PointerEvent::Type::Up, ui::PointerEvent::Type::Up},
        {render::PointerEvent::Type::Cancel, ui::PointerEvent::Type::Cancel},
    };
    for (auto [from, to] : kinds) {
        ui::PointerEvent e = WindowBridge::ToUi({from, 3, {7, 8}, true});
        EXPECT_EQ(e.type, to);
        EXPECT_EQ(e.pointerId, 3);
        EXPECT_FLOAT_EQ(e.position.y, 8);
    }
}

TEST_F(WindowBridgeTest, AResizedWindowReachesTheUiBeforeItsPointersAreRouted) {
    // The canvas was built in SetUp at the old size, so these values reach it only if the bridge
    // passes them on during the frame below.
    render::Screen::SetSize(1080, 1920);
    render::Screen::SetDpi(320);
    render::Screen::SetSafeAreaInsets(0, 0, 60, 90);
    // a target at the top of the new screen: only hit once the UI knows the new size
    ui::RectTransform* top = ui::RectTransform::Create("Top", canvas);
    // Stretches across the full width and hangs from the top edge, 100 high. On a screen 1920
    // high, at one unit per pixel, it covers y 1820 to 1920, and the touch at 1870 lands in its
    // middle.
    top->SetAnchors({0, 1}, {1, 1});
    top->SetPivot({0.5f, 1});
    top->SetSizeDelta({0, 100});
    top->SetAnchoredPosition({0, 0});
    top->gameObject()->AddComponent<ui::Image>();
    top->gameObject()->AddComponent<uitest::PointerRecorder>(&log);
    Queue(render::PointerEvent::Type::Down, 0, {540, 1870});
    runtime.Frame(1 / 60.0f);
    const ui::ScreenMetrics& m = ui::ScreenMetrics::Current();
    EXPECT_EQ(m.width, 1080);
    EXPECT_EQ(m.height, 1920);
    EXPECT_FLOAT_EQ(m.dpi, 320);
    EXPECT_FLOAT_EQ(m.safeArea.y, 60);
    // The insets of 60 and 90 are both taken off the height, leaving 1770, while the area starts
    // at y 60.
    EXPECT_FLOAT_EQ(m.safeArea.height, 1920 - 150);
    EXPECT_EQ((Strings{"Top.down"}), log);
}

}  // namespace
