/*
 * Keeps the last text and passes it to the labels present, telling UiTrace only when it differs
 * from before.
 */
#include "game/ui/UITextElement.h"

#include "game/ui/UiTrace.h"
#include "platform/ui/Label.h"

namespace TavrikBattle {

void UITextElement::SetText(const std::string& text) {
    const bool changed = text != _Text;
    _Text = text;
    if (Label) Label->SetText(text);
    if (LabelRich) LabelRich->SetText(text);
    if (changed) UiTrace::TextChanged(gameObject(), text);
}

}  // namespace TavrikBattle
