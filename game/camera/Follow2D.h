#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace render {
class Camera;
}

namespace TavrikBattle {

// Keeps a screen-space element (under a screen canvas, where positions are pixels) over a
// world object: before its first frame and every frame it moves Pow (0 … 1) of the way to
// the target's screen point.
class Follow2D : public engine::Component {
public:
    engine::Transform* Target = nullptr;
    float Pow = 1.0f;
    render::Camera* TargetCamera = nullptr;  // none: the main camera

    void SetWorldPosition(engine::Vector3 worldPosition);

    void Start() override;
    void Update() override;
};

}  // namespace TavrikBattle
