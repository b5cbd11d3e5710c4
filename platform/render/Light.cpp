/*
 * Enabled lights register with the render system and the front of its list is the active one;
 * disabling uses Find, so it does nothing when no system exists.
 */
#include "platform/render/Light.h"

#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"

namespace render {

Light* Light::Active() {
    RenderSystem* rs = RenderSystem::Find();
    return rs && !rs->Lights().empty() ? rs->Lights().front() : nullptr;
}

engine::Vector3 Light::Direction() const {
    return transform()->Forward().Normalized();
}

void Light::OnEnable() {
    RenderSystem::Get().Register(this);
}

void Light::OnDisable() {
    if (auto* rs = RenderSystem::Find()) rs->Unregister(this);
}

}  // namespace render
