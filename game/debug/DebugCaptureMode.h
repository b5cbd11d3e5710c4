#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"

namespace engine {
class GameObject;
}

namespace HyperCasualTemplate {

// Capture mode, for store pictures and videos: while it is on, the listed objects (the screen
// overlay, say) are hidden, their mesh renderers too, so the picture shows the fight alone. The
// switch is kept in the preference store under "CaptureMode" (1 on, 0 off) and every change
// reaches the live components at once.
class DebugCaptureMode final : public engine::Component {
public:
    static constexpr const char* kPrefsKey = "CaptureMode";

    // The objects to hide; the component's own object is never hidden, even when listed.
    std::vector<engine::Ref<engine::GameObject>> disableObjects;

    // True exactly when the stored int is 1; false when nothing is stored.
    static bool CaptureMode();
    // Stores 1 or 0, flushes, and publishes the value on CaptureModeEvent.
    static void SetCaptureMode(bool on);
    static rx::Subject<bool>& CaptureModeEvent();

    // A capture-mode object that hides every root object of the scene with a UI canvas.
    static DebugCaptureMode* CreateForScreens();

    // Hides (true) or shows (false) every listed object and the mesh renderers under it.
    void SwitchProps(bool value);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    rx::Subscription m_Subscription;
};

}  // namespace HyperCasualTemplate
