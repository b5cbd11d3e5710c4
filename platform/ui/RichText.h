#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace ui {

// The rich text of labels, parsed into runs. Tags (names in any case):
//   <sprite=N>, <sprite index=N>   the sprite N of the label's sprite sheet, drawn in white;
//                                  attributes: color=#hex (its colour), tint=1 (the text colour)
//   <color=#rgb|#rgba|#rrggbb|#rrggbbaa|name> ... </color>   (quotes allowed; names: black,
//                                  blue, green, orange, purple, red, white, yellow)
//   <b> </b>, <i> </i>, <size=N> or <size=N%> ... </size>, <br> (a line break)
// Anything else in angle brackets, and every malformed tag, is shown as it is written;
// a closing tag with nothing open is dropped.
class RichText {
public:
    struct Run {
        enum class Kind { Text, Sprite };
        Kind kind = Kind::Text;
        std::string text;  // Text runs
        int sprite = -1;   // Sprite runs
        // A colour of its own (from a colour tag, or a sprite's colour attribute); without one
        // text uses the label's colour and sprites white, or the text colour when tinted.
        bool hasColor = false;
        engine::Color color = engine::Color::White();
        bool tint = false;  // sprites only
        bool bold = false;
        bool italic = false;
        float size = 0;          // absolute size from a size tag, 0 for none
        float sizeScale = 1.0f;  // relative size from a percentage size tag

        bool operator==(const Run&) const = default;
    };

    static std::vector<Run> Parse(std::string_view text);
    // The whole string as one run, tags and all (labels with rich text off).
    static std::vector<Run> Plain(std::string_view text);
    // The text with the tags taken out (sprites leave nothing).
    static std::string StripTags(std::string_view text);

    // "#rrggbb"-style or a colour name; false when it is neither.
    static bool ParseColor(std::string_view value, engine::Color& out);
};

}  // namespace ui
