#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace ui {
class Image;
class Slider;
}  // namespace ui

namespace TavrikBattle {

// A life bar of two layers: the first follows a change quickly, the second trails behind it
// (the part just lost shows for a moment).
class HealthBar : public engine::Component {
public:
    ui::Slider* FirstSlider = nullptr;
    ui::Slider* SecondSlider = nullptr;
    ui::Image* FirstImage = nullptr;  // filled images
    ui::Image* SecondImage = nullptr;
    float FirstChangeTime = 0.1f;
    float SecondChangeDelay = 0.2f;
    float SecondChangeTime = 0.2f;
    bool SliderReverse = false;
    float Min = 0;
    float Max = 1;
    int TargetInstanceId = 0;
    std::function<void(HealthBar*)> OnDestroyEvent;

    float Value() const { return m_Value; }
    // A new value animates the bar to it; the same value does nothing.
    void SetValue(float value);
    void ChangeSlider(float min, float max, float value);
    void SetSlider(float min, float max, float value);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    float m_Value = 1;
};

}  // namespace TavrikBattle
