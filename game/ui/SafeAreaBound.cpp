/*
 * Sets anchors as shares of the screen: on a width of 1000, an area from 50 to 950 gives 0.05 and
 * 0.95.
 */
#include "game/ui/SafeAreaBound.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenMetrics.h"

namespace TavrikBattle {

void SafeAreaBound::Apply() {
    // Noted even without a target, so LateUpdate waits for the next change.
    m_Version = ui::ScreenMetrics::Version();
    if (!Target) return;
    const ui::ScreenMetrics m = ui::ScreenMetrics::Current().Sanitized();
    const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
    const ui::Rect& s = m.safeArea;
    Target->SetAnchors({s.x / w, s.y / h}, {(s.x + s.width) / w, (s.y + s.height) / h});
}

void SafeAreaBound::LateUpdate() {
    if (ui::ScreenMetrics::Version() != m_Version) Apply();
}

}  // namespace TavrikBattle
