/*
 * Turns a left-button click into a call of the listeners, if the button is usable.
 */
#include "platform/ui/Button.h"

namespace ui {

bool Button::Click() {
    if (!IsUsable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Click();
}

}  // namespace ui
