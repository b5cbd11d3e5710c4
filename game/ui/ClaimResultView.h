#pragma once

#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}
namespace render {
class Camera;
}
namespace ui {
class RectTransform;
}

namespace TavrikBattle {

// Keeps a camera drawing into a window of the screen overlay: each frame, after the layout
// and its animations, the camera's viewport is set to the window's place on the screen, so
// the 3D picture opens, scales and moves with the panel that frames it.
class ClaimResultView : public engine::Component {
public:
    render::Camera* Camera = nullptr;
    ui::RectTransform* Window = nullptr;

    // Puts the viewport on the window now.
    void Fit();
    void LateUpdate() override { Fit(); }

    // The arena's light may be a dim night: what stands in the window glows with a share of
    // its own colour, so the prize reads at its best. Gives every renderer under `root` its own
    // copies of its materials.
    static constexpr float SpotlightShare = 0.45f;
    static void Spotlight(engine::GameObject& root);
};

}  // namespace TavrikBattle
