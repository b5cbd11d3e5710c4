/*
 * Keeps one process-wide record of screen size, density and safe-area insets, with a version
 * number that rises on changes. Insets are stored rather than a rectangle, so SafeArea() works the
 * rectangle out from the current size on each call. The setters correct out-of-range values before
 * storing them.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace render {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    float left = 0, right = 0, bottom = 0, top = 0;
};
unsigned g_version = 1;
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    float x0 = std::clamp(s.left, 0.0f, static_cast<float>(s.width));
    float y0 = std::clamp(s.bottom, 0.0f, static_cast<float>(s.height));
    // Clamping from x0 up keeps the width from going negative: at 540 wide, insets of 300 left and
    // 400 right give x0 = 300 and x1 = 140 raised to 300, so width 0.
    float x1 = std::clamp(s.width - s.right, x0, static_cast<float>(s.width));
    float y1 = std::clamp(s.height - s.top, y0, static_cast<float>(s.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A repeated size leaves the version alone, so layouts are not redone for nothing.
    if (width == State().width && height == State().height) return;
    State().width = width;
    State().height = height;
    ++g_version;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi > 0 ? dpi : kDefaultDpi;
    ++g_version;
}

void Screen::SetSafeAreaInsets(float left, float right, float bottom, float top) {
    ScreenState& s = State();
    s.left = std::max(left, 0.0f);
    s.right = std::max(right, 0.0f);
    s.bottom = std::max(bottom, 0.0f);
    s.top = std::max(top, 0.0f);
    ++g_version;
}

void Screen::SetSafeArea(Rect a) {
    const ScreenState& s = State();
    SetSafeAreaInsets(a.x, s.width - a.XMax(), a.y, s.height - a.YMax());
}

void Screen::Reset() {
    State() = ScreenState{};
    ++g_version;
}

unsigned Screen::Version() {
    return g_version;
}

}  // namespace render
