#pragma once

#include "platform/engine/Component.h"

namespace ui {
class RectTransform;
}

namespace TavrikBattle {

// Shows the stage's side limits on every arena: a band rising from the floor where a fighter
// that passes loses, at the setting XLimit each side, standing where the camera shows it.
// Nothing shows when passing the limit does not end the bout.
class StageLimitMarker : public engine::Component {
public:
    static constexpr float kHeight = 2.6f;  // metres of the band above the floor

    ui::RectTransform* Left = nullptr;
    ui::RectTransform* Right = nullptr;

    void Update() override;
    int ExecutionOrder() const override;
};

}  // namespace TavrikBattle
