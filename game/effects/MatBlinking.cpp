#include "game/effects/MatBlinking.h"

#include "platform/render/Shader.h"

namespace TavrikBattle {

void MatBlinking::Awake() {
    CheckInstancedMaterial();
}

void MatBlinking::SetEnableMatBlinking(bool enable) {
    CheckInstancedMaterial();
    if (_instancedMat && _instancedMat->HasProperty(render::Shader::kBlinkEnable))
        _instancedMat->SetFloat(render::Shader::kBlinkEnable, enable ? 1.0f : 0.0f);
}

void MatBlinking::CheckInstancedMaterial() {
    render::Renderer* body = _skinnedMesh.Get();
    if (!body) return;
    std::shared_ptr<render::Material> current = body->sharedMaterial();
    if (_instancedMat && current == _instancedMat) return;
    // First use, or a skin change put another material on the body: drop the old copy and
    // blink on a copy of the new one.
    _instancedMat.reset();
    if (current) _instancedMat = body->material();
}

}  // namespace TavrikBattle
