/*
 * Turns raw metrics into usable ones and passes the static accessors on to the current
 * EventSystem.
 */
#include "platform/ui/ScreenMetrics.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/EventSystem.h"

namespace ui {

ScreenMetrics ScreenMetrics::Sanitized() const {
    ScreenMetrics m = *this;
    m.width = std::max(1, m.width);
    m.height = std::max(1, m.height);
    // The negated comparison also catches NaN; the second test catches infinity.
    if (!(m.dpi > 0) || !std::isfinite(m.dpi)) m.dpi = kDefaultDpi;
    const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
    Rect s = m.safeArea;
    // std::clamp has no defined answer for NaN, so one non-finite field zeroes all four edges and
    // the empty result falls back to the whole screen.
    bool finite = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.width) &&
                  std::isfinite(s.height);
    float x0 = finite ? std::clamp(s.XMin(), 0.0f, w) : 0.0f;
    float y0 = finite ? std::clamp(s.YMin(), 0.0f, h) : 0.0f;
    float x1 = finite ? std::clamp(s.XMax(), 0.0f, w) : 0.0f;
    float y1 = finite ? std::clamp(s.YMax(), 0.0f, h) : 0.0f;
    // On a 540 wide screen, x 600 to 700 clamps to 540 to 540, which is empty.
    m.safeArea = (x1 > x0 && y1 > y0) ? Rect::MinMax(x0, y0, x1, y1) : Rect{0, 0, w, h};
    return m;
}

const ScreenMetrics& ScreenMetrics::Current() {
    return EventSystem::Current().Metrics();
}

void ScreenMetrics::Set(const ScreenMetrics& metrics) {
    EventSystem::Current().SetMetrics(metrics);
}

unsigned ScreenMetrics::Version() {
    return EventSystem::Current().MetricsVersion();
}

}  // namespace ui
