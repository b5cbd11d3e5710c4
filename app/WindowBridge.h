#pragma once

#include "platform/engine/System.h"
#include "platform/render/InputEvents.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/ScreenMetrics.h"

namespace render {
class RenderSystem;
}

namespace tavrik {

// Joins the window to the UI: the window's pointer events (mouse and fingers) go into the same
// queue as the simulator's scripted touches (ui::PointerInput), and the window's size, density
// and safe area reach ui::ScreenMetrics whenever they change.
//
// Added right after the render system and before the UI's own systems, so within a frame the
// window is read first, then the screen is copied, then the pointers are routed.
class WindowBridge final : public engine::System {
public:
    explicit WindowBridge(render::RenderSystem& renderer);

    static ui::PointerEvent ToUi(const render::PointerEvent& e);
    static ui::ScreenMetrics MetricsOfScreen();

    void OnInput() override;

private:
    void SyncMetrics();
    unsigned m_ScreenVersion = 0;
    bool m_Synced = false;
};

}  // namespace tavrik
