#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace ui {

class RectTransform;

// A screen-space overlay: the root of a tree of UI objects drawn over the 3D view. A root
// canvas (one with no RectTransform parent) always covers the whole screen; its world space is
// screen pixels and its own units are canvas units, screen pixels / ScaleFactor(). Canvases
// draw in ascending sort order (ties: the one enabled first draws first), each in hierarchy
// order, parents before children. A canvas inside another canvas's tree draws as part of it.
class Canvas final : public engine::Component {
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit: the CanvasScaler's on this object, else 1.
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    RectTransform* rectTransform() const;

    // Fits a root canvas to the current screen and scale; cheap when nothing changed.
    void ApplyScreen();

    // Order in which canvases were enabled (ties of the sort order).
    uint64_t EnableSerial() const { return enableSerial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    int sortOrder_ = 0;
    uint64_t enableSerial_ = 0;
    bool applied_ = false;
    unsigned appliedVersion_ = 0;
    float appliedScale_ = 0;
};

}  // namespace ui
