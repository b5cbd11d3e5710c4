#pragma once

#include "platform/engine/Component.h"

namespace ui {
class RectTransform;
}

namespace TavrikBattle {

// Shows the stage's side limits on every arena: a band rising from the floor where a fighter
// that passes loses, at the setting XLimit each side, standing where the camera shows it.
// While a limit is off the screen its warning sign waits at that edge of the screen, so the
// player always knows on which side the danger lies. Nothing shows when passing the limit
// does not end the bout.
class StageLimitMarker : public engine::Component {
public:
    static constexpr float kHeight = 2.6f;  // metres of the band above the floor

    static constexpr float kEdgeMargin = 34;  // canvas units from the screen's edge

    ui::RectTransform* Left = nullptr;
    ui::RectTransform* Right = nullptr;
    // the parts of each band: the glow over its height, and the sign at its foot
    ui::RectTransform* LeftGlow = nullptr;
    ui::RectTransform* RightGlow = nullptr;

    void Update() override;
    int ExecutionOrder() const override;
};

}  // namespace TavrikBattle
