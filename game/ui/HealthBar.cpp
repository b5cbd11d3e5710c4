/*
 * Drives up to four optional widgets, two sliders and two images, from one value. Awake places
 * them at once through SetSlider; later SetValue calls animate them through ChangeSlider.
 */
#include "game/ui/HealthBar.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/UiTween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace TavrikBattle {

void HealthBar::Awake() {
    SetSlider(Min, Max, m_Value);
}

void HealthBar::OnDestroy() {
    if (OnDestroyEvent) OnDestroyEvent(this);
}

void HealthBar::SetValue(float value) {
    // m_Value is the target, not what the widgets show mid-animation, and it is stored even when
    // ChangeSlider returns early on an empty range.
    if (value != m_Value) ChangeSlider(Min, Max, value);
    m_Value = value;
}

void HealthBar::ChangeSlider(float min, float max, float value) {
    if (max - min <= 0) return;
    const float v = (SliderReverse ? max - value : value) / (max - min);
    // a new change takes over from one still running
    for (engine::Component* c : {static_cast<engine::Component*>(FirstSlider),
                                 static_cast<engine::Component*>(SecondSlider),
                                 static_cast<engine::Component*>(FirstImage),
                                 static_cast<engine::Component*>(SecondImage)})
        if (c) tween::Kill(c->gameObject());
    if (FirstSlider) tween::Value(FirstSlider, v, FirstChangeTime);
    // With the default times the first layer arrives at 0.1 s, while the second starts at 0.2 s
    // and arrives at 0.4 s.
    if (SecondSlider) tween::Value(SecondSlider, v, SecondChangeTime).SetDelay(SecondChangeDelay);
    if (FirstImage) tween::Fill(FirstImage, v, FirstChangeTime);
    if (SecondImage) tween::Fill(SecondImage, v, SecondChangeTime).SetDelay(SecondChangeDelay);
}

void HealthBar::SetSlider(float min, float max, float value) {
    if (max - min <= 0) return;
    const float v = SliderReverse ? max - value : value;
    // Set without notifying, so placing the bar does not run the slider's change listeners.
    if (FirstSlider) FirstSlider->SetValueWithoutNotify(v);
    if (SecondSlider) SecondSlider->SetValueWithoutNotify(v);
    if (FirstImage) FirstImage->SetFillAmount(v);
    if (SecondImage) SecondImage->SetFillAmount(v);
}

}  // namespace TavrikBattle
