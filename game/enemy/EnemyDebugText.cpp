/*
 * Registers a drawing callback with the render system while enabled and removes it when disabled.
 * The callback reads the text, colours and position afresh at each draw, so changes need no new
 * registration.
 */
#include "game/enemy/EnemyDebugText.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderSystem.h"

namespace TavrikBattle {

namespace {
// The shadow sits this many pixels right of and below the text.
constexpr float kShadowOffset = 2.0f;
}  // namespace

void EnemyDebugText::OnEnable() {
    render::RenderSystem* renderer = render::RenderSystem::Find();
    if (!renderer || m_DrawerId != 0) return;
    // The callback captures this, so OnDisable must remove it before the component goes away.
    m_DrawerId = renderer->AddOverlayDrawer([this](render::Overlay& overlay) {
        const render::Camera* camera = render::Camera::Main();
        if (!camera || Text.empty()) return;
        const engine::Vector3 p = camera->WorldToScreenPoint(transform()->Position());
        if (p.z <= 0) return;  // behind the camera
        // Drawn first so that the text covers it; subtracting from y moves it down.
        overlay.DrawText(Text, {p.x + kShadowOffset, p.y - kShadowOffset}, FontSize, ShadowColor,
                         render::FontStyle::Bold, render::TextAlign::Center);
        overlay.DrawText(Text, {p.x, p.y}, FontSize, TextColor, render::FontStyle::Bold,
                         render::TextAlign::Center);
    });
}

void EnemyDebugText::OnDisable() {
    if (m_DrawerId == 0) return;
    if (render::RenderSystem* renderer = render::RenderSystem::Find())
        renderer->RemoveOverlayDrawer(m_DrawerId);
    // Cleared even when no renderer is left, so a later OnEnable can register again.
    m_DrawerId = 0;
}

}  // namespace TavrikBattle
