#pragma once

#include "platform/ui/Rect.h"

namespace ui {

// What the UI knows of the screen: its size in pixels, its density and the safe area (the part
// not covered by notches and rounded corners), origin bottom-left. The window sets it; a
// headless run keeps the portrait phone default. Each runtime has its own.
struct ScreenMetrics {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 160.0f;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float dpi = kDefaultDpi;
    Rect safeArea{0, 0, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};

    // A usable copy: at least one pixel each way, a positive density, and a safe area clipped
    // to the screen (the whole screen when nothing of it is left).
    ScreenMetrics Sanitized() const;

    static const ScreenMetrics& Current();
    static void Set(const ScreenMetrics& metrics);
    // Rises on every Set, so fitters know when to redo their work.
    static unsigned Version();

    bool operator==(const ScreenMetrics&) const = default;
};

}  // namespace ui
