#pragma once

#include <string>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace ui {

// A line or block of text over the rect, rich by default ("<sprite=40>", colour tags; see
// RichText). The font and the exact glyph layout belong to the renderer; the UI keeps the
// string, its runs, size, colour and alignment. Unlike images, labels are not raycast targets
// unless asked to be, so text on a button or over a touch area does not swallow touches.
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

    // The parsed runs of the text (one plain run when rich text is off).
    const std::vector<RichText::Run>& Runs() const;

private:
    std::string text_;
    float fontSize_ = kDefaultFontSize;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool richText_ = true;
    mutable bool runsValid_ = true;
    mutable std::vector<RichText::Run> runs_;
};

}  // namespace ui
