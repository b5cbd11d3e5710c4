#pragma once

#include <string>

#include "game/ui/UiStyle.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace ui {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace ui

namespace TavrikBattle {

// The pieces the game's screens are built from, each made the same way everywhere so that
// the screens look of one piece: panels on soft shadows, glossy rounded buttons that squash
// when pressed and grey out when they cannot be used, outlined labels. Positions are canvas
// units from the anchor point of the parent (0..1 each way), sizes canvas units.
class UiParts {
public:
    // A root canvas over the whole screen, scaled from the 540 x 960 reference.
    static ui::RectTransform* Canvas(const std::string& name, int sortOrder);
    // An empty rect: a group of parts, or a place to put one.
    static ui::RectTransform* Rect(const std::string& name, ui::RectTransform* parent,
                                   engine::Vector2 anchor, engine::Vector2 position,
                                   engine::Vector2 size);
    // A rect over the whole parent.
    static ui::RectTransform* Fill(const std::string& name, ui::RectTransform* parent);

    // A rounded shape with a vertical gradient; with a shadow, a soft one under it.
    static ui::Image* Shape(const std::string& name, ui::RectTransform* parent,
                            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                            float radius, engine::Color top, engine::Color bottom,
                            bool shadow = false);
    // A picture by sprite name.
    static ui::Image* Picture(const std::string& name, ui::RectTransform* parent,
                              engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size, const std::string& sprite,
                              engine::Color color = UiStyle::White);
    // A bold label outlined in ink with a drop shadow, readable over any scene.
    static ui::Label* Text(const std::string& name, ui::RectTransform* parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           const std::string& text, float fontSize,
                           engine::Color color = UiStyle::White,
                           engine::Color outline = UiStyle::Ink);

    // A glossy button: its root takes the touches (and is what animations move), its face
    // holds the pictures and squashes while pressed; put labels and icons under the face.
    struct ButtonParts {
        ui::RectTransform* root = nullptr;
        ui::Button* button = nullptr;
        ui::RectTransform* face = nullptr;
        ui::Image* body = nullptr;
    };
    static ButtonParts GlossyButton(const std::string& name, ui::RectTransform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position,
                                    engine::Vector2 size, const UiStyle::ButtonColors& colors);
};

}  // namespace TavrikBattle
