#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace ui {

class Toggle;

// Toggles of which at most one is on: turning one on turns the others off (each telling its
// listeners). Unless switching off is allowed, clicking the one that is on leaves it on;
// code can still turn every toggle off.
class ToggleGroup final : public engine::Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    void SetAllTogglesOff(bool notify = true);

    // Used by Toggle.
    void Add(Toggle* t);
    void Remove(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);

    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<engine::Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace ui
