/*
 * Fits a root canvas to the screen and keeps the EventSystem's canvas list in step with enabling.
 * OnEnable registers the canvas and fits it at once; EventSystem::SetMetrics later calls
 * ApplyScreen again after a resize. The metrics version and scale last applied are kept, so
 * repeated calls return early.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenMetrics.h"

namespace ui {

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(ScreenMetrics::Current()) : 1.0f;
}

bool Canvas::IsRootCanvas() const {
    const engine::Transform* p = transform()->Parent();
    return !p || !p->gameObject()->GetComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::ApplyScreen() {
    EventSystem& es = EventSystem::Current();
    const float scale = ScaleFactor();
    // The scale is compared as well as the version, because scaler settings can change it while
    // the screen stays the same.
    if (applied_ && appliedVersion_ == es.MetricsVersion() && appliedScale_ == scale) return;
    applied_ = true;
    appliedVersion_ = es.MetricsVersion();
    appliedScale_ = scale;

    const ScreenMetrics& m = es.Metrics();
    const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
    RectTransform* rt = rectTransform();
    rt->SettleChildren();
    rt->anchorMin_ = rt->anchorMax_ = {0, 0};
    rt->pivot_ = {0.5f, 0.5f};
    // With a 1080 by 1920 screen and scale 2, the size is 540 by 960 units, centred at pixel (540,
    // 960).
    rt->sizeDelta_ = {w / scale, h / scale};
    rt->anchoredPosition_ = {w * 0.5f, h * 0.5f};
    RectTransform::RectsChanged();
    rt->Push();
    engine::Transform* t = transform();
    if (!(t->LocalRotation() == engine::Quaternion::Identity()))
        t->SetLocalRotation(engine::Quaternion::Identity());
    const engine::Vector3 s{scale, scale, 1};
    if (!(t->LocalScale() == s)) t->SetLocalScale(s);
    rt->PushChildren();
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    EventSystem& es = EventSystem::Current();
    enableSerial_ = es.NextCanvasSerial();
    es.AddCanvas(this);
    if (IsRootCanvas()) ApplyScreen();
}

void Canvas::OnDisable() {
    // Find, not Current, so that disabling a canvas never creates an EventSystem.
    if (EventSystem* es = EventSystem::Find()) es->RemoveCanvas(this);
}

}  // namespace ui
