/*
 * Copies a set of sky, ambient and sun values into the shared render environment and, where they
 * are linked, into the scene's camera and light. Waking puts in the neutral values; each
 * NotificationInitLevel event then replaces them with those of the current stage, after its shape
 * models are built.
 */
#include "game/scenes/ArenaLook.h"

#include "game/core/GameManager.h"
#include "game/scenes/ShapeModelView.h"
#include "game/tables/StageSky.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"

namespace TavrikBattle {

using engine::Color;

ArenaLook::Look ArenaLook::NeutralLook() {
    return {Color{0.52f, 0.66f, 0.84f},
            Color{0.86f, 0.89f, 0.93f},
            Color{0.45f, 0.47f, 0.52f},
            Color{1.0f, 0.97f, 0.92f},
            engine::Vector3{0.3f, -1.0f, 0.5f}.Normalized(),
            1.0f};
}

// The sky gradient runs from the top of the view to the horizon: below it the arena stands.
ArenaLook::Look ArenaLook::LookOf(const engine::GameObject* stage) {
    const StageSky* sky = stage ? stage->GetComponent<StageSky>() : nullptr;
    if (!sky) return NeutralLook();
    const StageSky::Look& c = sky->Colors;
    // The sun direction may be written at any length: (0, -2, 0) becomes (0, -1, 0).
    return {c.Top, c.Horizon, c.Ambient, c.Sun, c.SunDirection.Normalized(), c.SunIntensity};
}

void ArenaLook::Apply(const Look& look) {
    render::Environment& env = render::RenderSystem::Get().environment();
    env.SetSky(look.SkyTop, look.SkyBottom);
    env.ambientLight = look.Ambient;
    env.fallbackLightDirection = look.SunDirection;
    env.fallbackLightColor = look.SunColor;
    if (Camera) {
        Camera->SetClearFlags(render::Camera::ClearFlags::Sky);
        // The clear colour matches the horizon end of the gradient.
        Camera->SetBackgroundColor(look.SkyBottom);
    }
    if (Sun) {
        Sun->SetColor(look.SunColor);
        Sun->SetIntensity(look.SunIntensity);
        // The light shines along its forward axis, so its rotation is derived from the direction
        // of travel.
        Sun->transform()->SetRotation(engine::Quaternion::LookRotation(look.SunDirection));
    }
}

void ArenaLook::ApplyArena(engine::GameObject* stage) {
    if (stage) ShapeModelView::Build(*stage);
    Apply(LookOf(stage));
}

void ArenaLook::Awake() {
    BaseGameObject::Awake();
    AppendEventHandle(GameLib::GameEventType::NotificationInitLevel,
                      &ArenaLook::OnNotificationInitLevel);
    Apply(NeutralLook());
}

void ArenaLook::OnNotificationInitLevel(GameLib::GameEvent&) {
    // Without a manager the stage is null: nothing is built and the neutral look is applied.
    ApplyArena(GameManager::Instance ? GameManager::Instance->StageObject() : nullptr);
}

}  // namespace TavrikBattle
