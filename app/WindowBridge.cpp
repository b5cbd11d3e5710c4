/*
 * Translates window pointer events into UI ones and copies the screen's size, density and safe
 * area into the UI metrics. Events are pushed as they arrive, through a listener registered at
 * construction, while the metrics are polled from OnInput. The two paths share no state: the
 * listener captures nothing, and the version fields serve the metrics alone.
 */
#include "app/WindowBridge.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"

namespace tavrik {

WindowBridge::WindowBridge(render::RenderSystem& renderer) {
    // The render system hands its input out at the start of a frame; the UI routes it later in
    // the same frame.
    renderer.input().AddPointerListener(
        [](const render::PointerEvent& e) { ui::PointerInput::Current().Push(ToUi(e)); });
}

ui::PointerEvent WindowBridge::ToUi(const render::PointerEvent& e) {
    ui::PointerEvent out;
    switch (e.type) {
        case render::PointerEvent::Type::Down:
            out.type = ui::PointerEvent::Type::Down;
            break;
        case render::PointerEvent::Type::Move:
            out.type = ui::PointerEvent::Type::Move;
            break;
        case render::PointerEvent::Type::Up:
            out.type = ui::PointerEvent::Type::Up;
            break;
        case render::PointerEvent::Type::Cancel:
            out.type = ui::PointerEvent::Type::Cancel;
            break;
    }
    out.pointerId = e.pointerId;  // both number the mouse -1 and fingers from 0
    out.position = e.position;
    out.button = ui::PointerButton::Left;
    return out;
}

ui::ScreenMetrics WindowBridge::MetricsOfScreen() {
    ui::ScreenMetrics m;
    m.width = render::Screen::Width();
    m.height = render::Screen::Height();
    m.dpi = render::Screen::Dpi();
    const render::Rect safe = render::Screen::SafeArea();
    m.safeArea = {safe.x, safe.y, safe.width, safe.height};
    return m.Sanitized();
}

void WindowBridge::SyncMetrics() {
    const unsigned version = render::Screen::Version();
    // The flag lets the first call through; a screen version of 0 would otherwise match the
    // field's initial 0.
    if (m_Synced && version == m_ScreenVersion) return;
    m_Synced = true;
    m_ScreenVersion = version;
    // A new version need not mean different metrics, so equal values are not set again.
    if (!(ui::ScreenMetrics::Current() == MetricsOfScreen()))
        ui::ScreenMetrics::Set(MetricsOfScreen());
}

void WindowBridge::OnInput() {
    SyncMetrics();
}

}  // namespace tavrik
