#pragma once

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace TavrikBattle {

// A colour written as designers write it: 0xrrggbb.
constexpr engine::Color HexColor(uint32_t hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
            alpha};
}

// The anchor and pivot at the middle of a parent, where most parts of the screens hang.
inline constexpr engine::Vector2 kMid{0.5f, 0.5f};

// The look shared by the game's screens: the palette, the type and the shapes of panels and
// buttons. Sizes are canvas units of the 540 x 960 reference screen.
struct UiStyle {
    static constexpr engine::Color Rgb(uint32_t hex, float alpha = 1.0f) {
        return HexColor(hex, alpha);
    }

    // A button's colours: its face from top to bottom, the darker lip under it.
    struct ButtonColors {
        engine::Color top, bottom, lip;
    };
    static constexpr ButtonColors Orange{HexColor(0xffc233), HexColor(0xff8a1f),
                                         HexColor(0xc4560c)};
    static constexpr ButtonColors Green{HexColor(0x8ce35a), HexColor(0x3fbf3a), HexColor(0x26862a)};
    static constexpr ButtonColors Blue{HexColor(0x6fd0ff), HexColor(0x2f8ff0), HexColor(0x1b5cae)};
    static constexpr ButtonColors Red{HexColor(0xff7b6b), HexColor(0xe8423a), HexColor(0xa02323)};
    static constexpr ButtonColors Purple{HexColor(0xc58bff), HexColor(0x8b4ff0),
                                         HexColor(0x5a2aa8)};
    static constexpr ButtonColors Grey{HexColor(0xe9edf2), HexColor(0xc3cad3), HexColor(0x8d96a3)};

    static constexpr engine::Color Ink = HexColor(0x1d2433);  // outlines of light text
    static constexpr engine::Color Shadow = HexColor(0x000000, 0.35f);
    static constexpr engine::Color White = HexColor(0xffffff);
    static constexpr engine::Color Gold = HexColor(0xffd23f);
    static constexpr engine::Color PanelTop = HexColor(0x2b3550, 0.92f);
    static constexpr engine::Color PanelBottom = HexColor(0x1a2136, 0.92f);
    static constexpr engine::Color PillTop = HexColor(0x0f1526, 0.62f);
    static constexpr engine::Color PillBottom = HexColor(0x0f1526, 0.48f);
    static constexpr engine::Color Veil = HexColor(0x0b1020, 0.4f);

    // Buttons: corner radius, the lip's depth, the gloss over the upper half.
    static constexpr float ButtonRadius = 22;
    static constexpr float ButtonLip = 7;
    static constexpr float GlossAlpha = 0.22f;
    // Soft shadows under panels and buttons.
    static constexpr engine::Vector2 ShadowOffset{0, -8};
    static constexpr float ShadowSoftness = 18;
    // Pressed buttons squash a little; disabled ones grey out.
    static constexpr float PressedScale = 0.93f;

    // Type: outline and shadow of labels over the scene, as a share of the font size.
    static constexpr float OutlineShare = 0.09f;
    static constexpr engine::Vector2 TextShadowShare{0, -0.07f};
};

}  // namespace TavrikBattle
