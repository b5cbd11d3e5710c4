/*
 * Keeps a widget's look in step with its state. Pointer handlers, setters, Awake and OnDisable
 * change the flags or the list of pointer ids holding the widget, then have the look refreshed.
 * RefreshTint settles the pressed scale first and then picks one colour for the target graphic or
 * the whole subtree. It works from the current state, so calling it again without a change gives
 * the same look.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/FastCast.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"

namespace ui {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Forgets the held pointers, so a widget switched back on does not show as pressed by an old
    // press.
    if (!on) pressedBy_.clear();
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && ExecuteEvents::GroupsAllowInteraction(gameObject());
}

bool Selectable::IsUsable() const {
    return IsActiveAndEnabled() && IsInteractable();
}

Graphic* Selectable::TargetGraphic() const {
    return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = target_.Get(); old && old != g) old->SetTint(engine::Color::White());
    target_ = g;
    targetSet_ = true;
    RefreshTint();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    RefreshTint();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    RefreshTint();
}

void Selectable::SetTintsWholeWidget(bool on) {
    // The flag is still set here, so white reaches the whole subtree before tinting narrows to the
    // target.
    if (tintWhole_ && !on) ApplyTint(engine::Color::White());
    tintWhole_ = on;
    RefreshTint();
}

void Selectable::SetPressedScale(float scale, engine::Transform* target) {
    if (squashed_ && pressTarget_) pressTarget_->SetLocalScale(restScale_);
    squashed_ = false;
    pressedScale_ = scale > 0 ? scale : 1.0f;
    pressTarget_ = target;
    ApplyPressScale();
}

namespace {
void TintTree(engine::GameObject* go, engine::Color c) {
    for (const auto& comp : go->Components())
        if (auto* g = engine::FastCast<Graphic>(comp.get())) g->SetTint(c);
    for (engine::Transform* child : go->transform()->Children())
        TintTree(child->gameObject(), c);
}
}  // namespace

void Selectable::ApplyTint(engine::Color c) {
    if (tintWhole_) {
        TintTree(gameObject(), c);
        return;
    }
    if (Graphic* g = target_.Get()) g->SetTint(c);
}

void Selectable::ApplyPressScale() {
    engine::Transform* t = pressTarget_.Get();
    const bool squash = t && pressedScale_ != 1.0f && IsPressed() && IsInteractable();
    // Acts only on a change, so restScale_ is not read from a transform already squashed here: 2
    // pressed at 0.9 becomes 1.8 and returns to 2, while squashing on each call would go on to
    // 1.62.
    if (squash == squashed_) return;
    if (squash) {
        restScale_ = t->LocalScale();
        t->SetLocalScale(restScale_ * pressedScale_);
    } else if (t) {
        t->SetLocalScale(restScale_);
    }
    squashed_ = squash;
}

void Selectable::RefreshTint() {
    ApplyPressScale();
    if (!tintWhole_ && !target_.Get()) return;
    // Disabled wins over pressed, since a canvas group can forbid interaction while a pointer is
    // still down.
    if (transition_ == Transition::None)
        ApplyTint(engine::Color::White());
    else if (!IsInteractable())
        ApplyTint(colors_.disabled);
    else if (IsPressed())
        ApplyTint(colors_.pressed);
    else
        ApplyTint(colors_.normal);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsUsable()) return;
    if (std::find(pressedBy_.begin(), pressedBy_.end(), eventData.pointerId) == pressedBy_.end())
        pressedBy_.push_back(eventData.pointerId);
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    pressedBy_.erase(std::remove(pressedBy_.begin(), pressedBy_.end(), eventData.pointerId),
                     pressedBy_.end());
    RefreshTint();
}

void Selectable::Awake() {
    // A target set before this is kept, even a null one.
    if (!targetSet_) target_ = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    pressedBy_.clear();
    RefreshTint();
}

}  // namespace ui
