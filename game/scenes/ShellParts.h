#pragma once

#include <string>
#include <string_view>

#include "game/ui/UiStyle.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace ui {
class Button;
class Label;
class RectTransform;
class Toggle;
}  // namespace ui

namespace TavrikBattle {

// The pieces of the shell's screens (options, consent, loading) on top of the HUD's parts,
// so they look of one piece with the game: every fixed caption is a localised one, made from
// its caption key. Positions as UiParts takes them.
class ShellParts {
public:
    // A card on a soft shadow, in the HUD's panel colours.
    static ui::RectTransform* Card(const std::string& name, ui::RectTransform* parent,
                                   engine::Vector2 size);
    // A darkening over the whole screen that takes the touches meant for what is under it.
    static void Veil(ui::RectTransform* parent, engine::Color color);

    // An outlined caption (UiParts::Text) that reads in the device language.
    static ui::Label* Caption(const std::string& name, ui::RectTransform* parent,
                              engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size, std::string_view key, float fontSize,
                              engine::Color color = UiStyle::White,
                              engine::Color outline = UiStyle::Ink);
    // Running text: regular weight, light, no outline. With a key it is localised; without,
    // `text` is set as it is (a text the screen fills in itself).
    static ui::Label* Paragraph(const std::string& name, ui::RectTransform* parent,
                                engine::Vector2 anchor, engine::Vector2 position,
                                engine::Vector2 size, std::string_view key, float fontSize,
                                std::string text = "");
    // A glossy button with a caption on its face.
    static ui::Button* CaptionButton(const std::string& name, ui::RectTransform* parent,
                                     engine::Vector2 anchor, engine::Vector2 position,
                                     engine::Vector2 size, const UiStyle::ButtonColors& colors,
                                     std::string_view key, float fontSize);
    // A button that is only its caption, in the colour of links.
    static ui::Button* LinkButton(const std::string& name, ui::RectTransform* parent,
                                  engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size, std::string_view key, float fontSize);
    // An on/off switch: a grey track with the knob left, green with the knob right when on.
    static ui::Toggle* Switch(const std::string& name, ui::RectTransform* parent,
                              engine::Vector2 anchor, engine::Vector2 position);

    static constexpr engine::Vector2 SwitchSize{104, 58};
    static constexpr engine::Color Link = HexColor(0x8fd3ff);
    static constexpr engine::Color Text = HexColor(0xdfe7f5);
};

}  // namespace TavrikBattle
