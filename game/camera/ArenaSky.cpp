/*
 * Writes one set of sky, ambient and sun values to the shared render environment and, where they
 * are wired, to the camera and the sun light. Waking and level set-up both go through LookOf and
 * Apply, so a look returned there reaches all the targets. Waking passes no stage, which gives the
 * scene a look before the first set-up event.
 */
#include "game/camera/ArenaSky.h"

#include "game/core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"

namespace TavrikBattle {

using engine::Color;

ArenaSky::Look ArenaSky::NeutralLook() {
    return {Color{0.52f, 0.66f, 0.84f},
            Color{0.86f, 0.89f, 0.93f},
            Color{0.45f, 0.47f, 0.52f},
            Color{1.0f, 0.97f, 0.92f},
            engine::Vector3{0.3f, -1.0f, 0.5f}.Normalized(),
            1.0f};
}

// Arenas do not carry a look of their own yet; every level shows the neutral sky.
ArenaSky::Look ArenaSky::LookOf(const engine::GameObject* stage) {
    (void)stage;
    return NeutralLook();
}

void ArenaSky::Apply(const Look& look) {
    render::Environment& env = render::RenderSystem::Get().environment();
    env.SetSky(look.SkyTop, look.SkyBottom);
    env.ambientLight = look.Ambient;
    // Direction and colour go to the environment whether or not a Sun is wired; the intensity goes
    // to the light alone.
    env.fallbackLightDirection = look.SunDirection;
    env.fallbackLightColor = look.SunColor;
    if (Camera) {
        Camera->SetClearFlags(render::Camera::ClearFlags::Sky);
        Camera->SetBackgroundColor(look.SkyBottom);
    }
    if (Sun) {
        Sun->SetColor(look.SunColor);
        Sun->SetIntensity(look.SunIntensity);
        Sun->transform()->SetRotation(engine::Quaternion::LookRotation(look.SunDirection));
    }
}

void ArenaSky::Awake() {
    BaseGameObject::Awake();
    AppendEventHandle(GameLib::GameEventType::NotificationInitLevel,
                      &ArenaSky::OnNotificationInitLevel);
    Apply(LookOf(nullptr));
}

void ArenaSky::OnNotificationInitLevel(GameLib::GameEvent&) {
    Apply(LookOf(GameManager::Instance ? GameManager::Instance->StageObject() : nullptr));
}

}  // namespace TavrikBattle
