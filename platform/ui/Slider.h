#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace ui {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rect (its anchors follow the
// value; a filled image gets the value as its fill amount instead) and a handle. Pressing or
// dragging on the slider's track sets the value from the pointer while it is usable; the
// track is the handle's parent, else the fill's parent, else the slider itself.
class Slider final : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);  // swapped when given the wrong way round
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);

    float Value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); listeners hear of changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* rt);
    RectTransform* HandleRect() const;
    void SetHandleRect(RectTransform* rt);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);
    bool Vertical() const;
    bool Reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    engine::Ref<RectTransform> fill_, handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace ui
