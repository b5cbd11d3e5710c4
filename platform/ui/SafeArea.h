#pragma once

#include "platform/engine/Component.h"

namespace ui {

// Fits its object's rect to the screen's safe area, so what is inside stays clear of notches
// and rounded corners. Meant for a full-screen child of a canvas. It refits when enabled and
// whenever the screen metrics change (checked before every raycast and draw-list build).
class SafeArea final : public engine::Component {
public:
    void Apply();
    void ApplyIfScreenChanged();

    void OnEnable() override { Apply(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool applied_ = false;
    unsigned appliedVersion_ = 0;
};

}  // namespace ui
