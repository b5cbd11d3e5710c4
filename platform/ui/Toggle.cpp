/*
 * Holds an on/off state and leaves the rule of one per group to ToggleGroup. Set is where the
 * state changes; the group calls back into it to turn the other toggles off.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace ui {

Graphic* Toggle::GetGraphic() const {
    return graphic_.Get();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Remove(this);
    group_ = g;
    if (!g) return;
    g->Add(this);
    // A toggle that joins while on wins over the members already on, and their listeners are told.
    if (isOn_) g->NotifyToggleOn(this, true);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // isOn_ is already set here, and turning off never calls the group, so the recursion ends
    // after one level. The others' listeners hear of their change before this toggle's do.
    if (on)
        if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsUsable()) return;
    ToggleGroup* g = group_.Get();
    if (isOn_ && g && !g->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Remove(this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

}  // namespace ui
