/*
 * Draws a drag as an arrow: the pull sets its length and colour, the direction its rotation, and a
 * world point seen through the camera its place on the screen. The three setters are independent
 * and may come in any order.
 */
#include "game/ui/PowerArrow.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

void PowerArrow::Awake() {
    Rect = gameObject()->GetComponent<ui::RectTransform>();
}

void PowerArrow::SetPower(float power) {
    m_Power = power;
    const engine::Vector3 s = transform()->LocalScale();
    // A pull of 0.5 gives 0.6. The length follows a pull above 1, while the colour stops at
    // StrongColor.
    transform()->SetLocalScale({1.0f, s.y, power * (1.0f - kMinDepth) + kMinDepth});
    if (ArrowImage)
        ArrowImage->SetColor(
            engine::Color::Lerp(WeakColor, StrongColor, engine::Mathf::Clamp01(power)));
}

void PowerArrow::SetForward(engine::Vector3 forward) {
    m_Forward = forward;
    // A zero direction has no rotation to look along, so the arrow keeps its last one.
    if (forward.SqrMagnitude() <= 0) return;
    transform()->SetRotation(engine::Quaternion::LookRotation(forward, engine::Vector3::Up()));
}

void PowerArrow::SetWorldPosition(engine::Vector3 worldPos, const render::Camera* camera) {
    CenterWorldPos = worldPos;
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
    transform()->SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace TavrikBattle
