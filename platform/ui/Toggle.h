#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace ui {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it while it is usable; its graphic (a checkmark) is shown
// only while it is on. Changing the value from code tells the listeners too, unless done
// without notify.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

    Graphic* GetGraphic() const;
    void SetGraphic(Graphic* g);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* g);

    void Set(bool on, bool notify);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDestroy() override;

private:
    void ShowGraphic();

    bool isOn_ = false;
    UiEvent<bool> onValueChanged_;
    engine::Ref<Graphic> graphic_;
    engine::Ref<ToggleGroup> group_;
};

}  // namespace ui
