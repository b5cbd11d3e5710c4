#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace ui {

struct ScreenMetrics;

// How big a canvas unit is on screen. With ScaleWithScreenSize a layout made for the reference
// resolution fills any screen: the scale blends, on a log scale, between fitting the width
// (match 0) and fitting the height (match 1). ConstantPixelSize uses a fixed factor.
class CanvasScaler final : public engine::Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static constexpr engine::Vector2 kDefaultReferenceResolution{540.0f, 960.0f};

    ScaleMode Mode() const { return mode_; }
    void SetMode(ScaleMode mode);
    // ConstantPixelSize only; positive.
    float ConstantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float s);
    engine::Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(engine::Vector2 r);  // both positive
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);  // clamped to 0..1

    float ScaleFactorFor(const ScreenMetrics& screen) const;

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Changed();  // the canvas refits at once

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    float constantScale_ = 1.0f;
    engine::Vector2 reference_ = kDefaultReferenceResolution;
    float match_ = 0.0f;
};

}  // namespace ui
