/*
 * Keeps a value within a range and mirrors it into the anchors of a fill and a handle. Pointer
 * input goes the other way: a screen position becomes a fraction of the track, then a value, and
 * ends in Set, the one place that stores the value and tells listeners. Setters that change how a
 * value maps to the screen redraw by themselves, because Set does nothing when the value stays the
 * same.
 */
#include "platform/ui/Slider.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui {

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    // The old value is clamped into the new range. If it survives, Set returns early, yet the
    // fraction may have moved: 5 goes from 0.5 in 0 to 10 to 0.25 in 0 to 20, hence the extra
    // redraw.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // NaN and both infinities become the minimum, so positive infinity does not give the maximum.
    if (!std::isfinite(v)) v = min_;
    v = engine::Mathf::Clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Stopping on an equal value also ends the loop when a listener sets the same value back.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    // Comes last, so listeners find the new value stored and drawn.
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * engine::Mathf::Clamp01(std::isfinite(n) ? n : 0.0f));
}

RectTransform* Slider::FillRect() const {
    return fill_.Get();
}

void Slider::SetFillRect(RectTransform* rt) {
    fill_ = rt;
    UpdateVisuals();
}

RectTransform* Slider::HandleRect() const {
    return handle_.Get();
}

void Slider::SetHandleRect(RectTransform* rt) {
    handle_ = rt;
    UpdateVisuals();
}

bool Slider::Vertical() const {
    return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
}

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Vertical() ? 1 : 0;
    // Takes the vector by value and changes one component, so the anchors across the slide
    // direction stay as laid out.
    auto setAxis = [axis](engine::Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fill_.Get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->Type() == Image::ImageType::Filled) {
            image->SetFillAmount(n);
        } else {
            engine::Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
            // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1 and the handle
            // sits at 0.75.
            if (Reversed()) {
                lo = setAxis(lo, 1 - n);
                hi = setAxis(hi, 1);
            } else {
                lo = setAxis(lo, 0);
                hi = setAxis(hi, n);
            }
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handle_.Get()) {
        const float at = Reversed() ? 1 - n : n;
        handle->SetAnchors(setAxis(handle->AnchorMin(), at), setAxis(handle->AnchorMax(), at));
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handle_.Get()) track = h->ParentRectTransform();
    if (!track)
        if (RectTransform* f = fill_.Get()) track = f->ParentRectTransform();
    if (!track) track = RectTransform::Of(gameObject());
    engine::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position, local))
        return;
    const Rect r = track->LocalRect();
    const float size = Vertical() ? r.height : r.width;
    if (size <= 0) return;
    // Measured from the track's edge: with r.x -100, width 200 and local.x 50 this is 0.75, or
    // 0.25 when reversed. Positions past the ends are clamped by SetNormalizedValue.
    float n = Vertical() ? (local.y - r.y) / r.height : (local.x - r.x) / r.width;
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsUsable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Usability is checked on each drag event, so a slider disabled in mid-drag stops following
    // the pointer.
    if (eventData.button == PointerButton::Left && IsUsable()) SetFromPointer(eventData);
}

}  // namespace ui
