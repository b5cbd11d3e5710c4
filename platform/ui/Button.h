#pragma once

#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace ui {

// Calls its click listeners when clicked (pointer down and up on it) while usable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() { return onClick_; }

    // The click, as a tap would give it: the listeners run only while the button is usable.
    // True when they ran.
    bool Click();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> onClick_;
};

}  // namespace ui
