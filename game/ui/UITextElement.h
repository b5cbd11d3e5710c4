#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace ui {
class Label;
}

namespace TavrikBattle {

// A text on the screen that writes to whichever labels it has: a plain one, a rich one (with
// sprite tags), or both.
class UITextElement : public engine::Component {
public:
    ui::Label* Label = nullptr;      // plain text, optional
    ui::Label* LabelRich = nullptr;  // rich text, optional

    const std::string& Text() const { return _Text; }
    // Stores the text and writes it to each label there is; a named element reports a new
    // text.
    void SetText(const std::string& text);

    bool WantsFrameCallbacks() const override { return false; }

protected:
    std::string _Text;
};

}  // namespace TavrikBattle
