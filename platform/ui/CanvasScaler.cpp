/*
 * Turns the screen size into pixels per canvas unit. The setters refuse or clamp bad values, store
 * the good ones and call Changed, which makes the canvas on the same object refit.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenMetrics.h"

namespace ui {

void CanvasScaler::Changed() {
    // A canvas that is not enabled is left alone, as its own OnEnable fits it.
    if (Canvas* c = GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->IsRootCanvas())
        c->ApplyScreen();
}

void CanvasScaler::SetMode(ScaleMode mode) {
    mode_ = mode;
    Changed();
}

void CanvasScaler::SetConstantScaleFactor(float s) {
    // Written as !(s > 0) so that NaN is refused too; s <= 0 would let it through.
    if (!(s > 0) || !std::isfinite(s)) {
        engine::Log::Warning("CanvasScaler: the scale factor must be positive; kept " +
                             std::to_string(constantScale_));
        return;
    }
    constantScale_ = s;
    Changed();
}

void CanvasScaler::SetReferenceResolution(engine::Vector2 r) {
    if (!(r.x > 0) || !(r.y > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) {
        engine::Log::Warning("CanvasScaler: the reference resolution must be positive; kept " +
                             std::to_string(reference_.x) + "x" + std::to_string(reference_.y));
        return;
    }
    reference_ = r;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::isfinite(match) ? engine::Mathf::Clamp01(match) : 0.0f;
    Changed();
}

float CanvasScaler::ScaleFactorFor(const ScreenMetrics& screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // A 1080x960 screen against a 540x960 reference gives logs of 1 and 0: match 0 scales by 2,
    // match 1 by 1, and match 0.5 by about 1.41.
    const float logW = std::log2(static_cast<float>(screen.width) / reference_.x);
    const float logH = std::log2(static_cast<float>(screen.height) / reference_.y);
    return std::exp2(logW + (logH - logW) * match_);
}

}  // namespace ui
