/*
 * Tracks which pointers hold a widget and derives its tint from them, its own flag and the canvas
 * groups above it. The state changes here end in RefreshTint, which tests disabled before pressed
 * before normal, so a new kind of state has to call it too.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"

namespace ui {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Forgets the held pointers, so turning the widget on again does not show it as pressed.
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
    // RefreshTint no longer reaches the outgoing graphic, which would keep its last tint.
    if (Graphic* old = target_.Get(); old && old != g) old->SetTint(engine::Color::White());
    target_ = g;
    // Records an explicit choice, even null, so that Awake does not replace it.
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

void Selectable::RefreshTint() {
    Graphic* g = target_.Get();
    if (!g) return;
    if (transition_ == Transition::None) {
        g->SetTint(engine::Color::White());
        return;
    }
    if (!IsInteractable())
        g->SetTint(colors_.disabled);
    else if (IsPressed())
        g->SetTint(colors_.pressed);
    else
        g->SetTint(colors_.normal);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsUsable()) return;
    // Each pointer counts once; with two fingers down, lifting one leaves the widget pressed.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), eventData.pointerId) == pressedBy_.end())
        pressedBy_.push_back(eventData.pointerId);
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // There is no usability test, so a widget made unusable while held still lets go.
    pressedBy_.erase(std::remove(pressedBy_.begin(), pressedBy_.end(), eventData.pointerId),
                     pressedBy_.end());
    RefreshTint();
}

void Selectable::Awake() {
    if (!targetSet_) target_ = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    pressedBy_.clear();
    RefreshTint();
}

}  // namespace ui
