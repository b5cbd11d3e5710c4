/*
 * Keeps weak membership for toggles and switches off the others when one comes on. Members are
 * tested before use, since a reference may have gone empty.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace ui {

void ToggleGroup::Add(Toggle* t) {
    if (!t) return;
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
    // Also sweeps out references that have gone empty, so the list does not fill up with dead
    // members.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const engine::Ref<Toggle>& r) { return !r || r.Get() == t; }),
                   toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const auto& r : toggles_)
        if (r && r->IsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (r && r->IsOn()) out.push_back(r.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto toggles = toggles_;  // a listener may regroup
    for (auto& r : toggles)
        if (r) r->Set(false, notify);
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // Iterates over a copy because Set can run listeners that add or remove members. IsOn is read
    // at each step, so a toggle that a listener already turned off is left alone.
    auto toggles = toggles_;
    for (auto& r : toggles)
        if (r && r.Get() != t && r->IsOn()) r->Set(false, notify);
}

}  // namespace ui
