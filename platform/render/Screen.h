#pragma once

#include "platform/render/Rect.h"

namespace render {

// The drawing surface: size in pixels, pixel density and the safe area (the part not covered
// by notches or system bars), with the origin at the bottom-left. The window keeps it current;
// headless it stays at the portrait default of 540 x 960 unless set.
class Screen {
public:
    enum class Orientation { Portrait, Landscape };

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 160.0f;

    static int Width();
    static int Height();
    static float Dpi();
    static Orientation GetOrientation() {
        return Width() > Height() ? Orientation::Landscape : Orientation::Portrait;
    }
    // The safe area: the whole screen minus the insets, never larger than the screen.
    static Rect SafeArea();

    static void SetSize(int width, int height);  // at least 1 x 1
    static void SetDpi(float dpi);
    // Pixels kept clear at each edge; they follow the screen when its size changes.
    static void SetSafeAreaInsets(float left, float right, float bottom, float top);
    static void SetSafeArea(Rect area);  // stored as insets from the current size
    // Back to the headless defaults.
    static void Reset();
    // Rises whenever size, density or safe area change, so layouts know when to redo work.
    static unsigned Version();
};

}  // namespace render
