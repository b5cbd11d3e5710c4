#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace ui {

// A line or block of text over the rect, rich by default ("<sprite=40>", colour tags; see
// RichText). The font and the exact glyph layout belong to the renderer; the UI keeps the
// string, its runs, size, colour and alignment, the sprite sheet its sprite tags draw from,
// and the outline and drop shadow that keep text readable over a busy scene. Unlike images, labels
// are not raycast targets unless asked to be, so text on a button or over a touch area does not
// swallow touches.
class Label final : public Graphic {
public:
    static constexpr float kDefaultFontSize = 32.0f;

    Label() { raycastTarget_ = false; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);  // positive; other values are ignored
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    bool IsRichText() const { return richText_; }
    void SetRichText(bool on);

    bool Bold() const { return bold_; }
    void SetBold(bool on) { bold_ = on; }

    // The sheet that "<sprite=N>" tags draw from, by name (empty: the renderer's stand-in).
    const std::string& SpriteSheet() const { return spriteSheet_; }
    void SetSpriteSheet(std::string name) { spriteSheet_ = std::move(name); }

    // An outline round every glyph, `width` canvas units wide (0: none).
    engine::Color OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(engine::Color color, float width);
    // A copy of the text (with its outline) under it, moved by `offset` canvas units (y up);
    // a clear colour is none.
    engine::Color ShadowColor() const { return shadowColor_; }
    engine::Vector2 ShadowOffset() const { return shadowOffset_; }
    void SetShadow(engine::Color color, engine::Vector2 offset);
    bool HasShadow() const { return shadowColor_.a > 0; }

    // The parsed runs of the text (one plain run when rich text is off).
    const std::vector<RichText::Run>& Runs() const;

private:
    std::string text_;
    float fontSize_ = kDefaultFontSize;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool richText_ = true;
    bool bold_ = false;
    std::string spriteSheet_;
    engine::Color outlineColor_ = engine::Color::Clear();
    float outlineWidth_ = 0;
    engine::Color shadowColor_ = engine::Color::Clear();
    engine::Vector2 shadowOffset_;
    mutable bool runsValid_ = true;
    mutable std::vector<RichText::Run> runs_;
};

}  // namespace ui
