#pragma once

#include "game/scenes/HudTemplate.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace ui {
class RectTransform;
}

namespace TavrikBattle {

class HudManager;

// The mysterious bonus on the screen: the gauge (a bar filling with wins, its percentage in
// digits) and the offer of a secret skin (its panel with the item turning in 3D, the claim
// and the cancel buttons). The item is drawn by a camera of its own looking at three stands
// (a head for hats, a head for eye pieces, a body for materials) set far from the arena, into
// a window of the offer's panel.
class MysteriousTemplate {
public:
    using Place = HudTemplate::Place;
    static constexpr Place GaugeAt{{0.5f, 0.5f}, {0, 120}, {460, 250}};
    static constexpr Place OfferAt{{0.5f, 0.5f}, {0, 105}, {420, 480}};
    static constexpr Place ClaimButtonAt{{0.5f, 0.5f}, {0, -220}, {340, 118}};
    static constexpr Place CancelButtonAt{{0.5f, 0.5f}, {0, -335}, {280, 64}};
    // Heights within the offer's panel: its title band, the item window, its text band.
    static constexpr float OfferTitleHeight = 96;
    static constexpr float OfferTextHeight = 104;

    // The stands' place in the world: out of the arena cameras' reach.
    static constexpr engine::Vector3 StagePosition{0, -2000, 0};
    // The item camera: a narrow lens in front of the stands, a little above them, looking the
    // way the arena's camera looks, so the arena's light falls on the side it sees.
    static constexpr float CameraFieldOfView = 28;
    static constexpr engine::Vector3 CameraPosition{0, 0.1f, -1.55f};
    static constexpr float CameraPitch = 5;
    // Degrees a second the stands turn, so the item shows all round.
    static constexpr float TurnSpeed = 45;
    static constexpr engine::Color WindowColor{0.2f, 0.15f, 0.4f, 1};

    // Builds the gauge, the offer and the stands into the HUD's safe area, each hidden.
    static void Build(ui::RectTransform* safe, HudManager* hud);
};

}  // namespace TavrikBattle
