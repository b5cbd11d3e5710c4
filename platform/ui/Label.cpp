/*
 * Keeps a label's text and style, and parses the text into runs only when Runs is called after the
 * text or the rich flag changed.
 */
#include "platform/ui/Label.h"

#include <cmath>

namespace ui {

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsValid_ = false;
}

void Label::SetFontSize(float size) {
    if (size > 0 && std::isfinite(size)) fontSize_ = size;
}

void Label::SetOutline(engine::Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = std::isfinite(width) && width > 0 ? width : 0.0f;
}

void Label::SetShadow(engine::Color color, engine::Vector2 offset) {
    shadowColor_ = color;
    // One non-finite coordinate resets both; the colour stays, so HasShadow is unaffected.
    shadowOffset_ = std::isfinite(offset.x) && std::isfinite(offset.y) ? offset : engine::Vector2{};
}

void Label::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    runsValid_ = false;
}

const std::vector<RichText::Run>& Label::Runs() const {
    // Refilled in place, so a vector reference returned earlier shows the new runs afterwards.
    if (!runsValid_) {
        runs_ = richText_ ? RichText::Parse(text_) : RichText::Plain(text_);
        runsValid_ = true;
    }
    return runs_;
}

}  // namespace ui
