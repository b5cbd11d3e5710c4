/*
 * Converts the safe area from pixels into anchor fractions and notes the metrics version used, so
 * a later check costs one comparison.
 */
#include "platform/ui/SafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenMetrics.h"

namespace ui {

void SafeArea::Apply() {
    const ScreenMetrics& m = ScreenMetrics::Current();
    applied_ = true;
    appliedVersion_ = ScreenMetrics::Version();
    const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
    const Rect& s = m.safeArea;
    RectTransform* rt = RectTransform::Of(gameObject());
    // With the offsets zeroed below, the anchors alone set the rect: y 48 to 912 of 960 gives 0.05
    // to 0.95.
    rt->SetAnchors({s.XMin() / w, s.YMin() / h}, {s.XMax() / w, s.YMax() / h});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

void SafeArea::ApplyIfScreenChanged() {
    if (!applied_ || appliedVersion_ != ScreenMetrics::Version()) Apply();
}

}  // namespace ui
