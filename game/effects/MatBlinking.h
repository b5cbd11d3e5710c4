#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace TavrikBattle {

// Switches the blinking highlight of a fighter's body on and off through its material's
// "_BlinkEnable" property, on a private copy of the body material. A skin change that gives
// the body a new material is picked up on the next switch.
class MatBlinking : public engine::Component {
public:
    engine::Ref<render::Renderer> _skinnedMesh;

    // Turns blinking on or off when the body's shader knows "_BlinkEnable".
    void SetEnableMatBlinking(bool enable);

    const std::shared_ptr<render::Material>& InstancedMaterial() const { return _instancedMat; }

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Makes sure _instancedMat is the body's current private copy.
    void CheckInstancedMaterial();

    std::shared_ptr<render::Material> _instancedMat;
};

}  // namespace TavrikBattle
