#pragma once

#include "platform/engine/Component.h"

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
};

}  // namespace TavrikBattle
