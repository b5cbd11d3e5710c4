#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace render {
class Camera;
}
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

namespace TavrikBattle {

// The arrow shown while a limb is dragged: it stands on the limb's root, points where the
// limb will fly and grows with the pull. Its forward axis is the arrow's direction and its
// depth scale its length, so the picture lies in a child turned onto that axis.
class PowerArrow : public engine::Component {
public:
    static constexpr float kMinDepth = 0.2f;  // the length at no pull
    // The colour of the arrow runs from a light pull to a full one.
    static constexpr engine::Color WeakColor{1.0f, 0.93f, 0.35f, 1.0f};
    static constexpr engine::Color StrongColor{1.0f, 0.32f, 0.18f, 1.0f};

    ui::RectTransform* Rect = nullptr;  // cached when created
    ui::Image* ArrowImage = nullptr;    // optional: coloured by the pull
    engine::Vector3 CenterWorldPos;

    float Power() const { return m_Power; }
    // The depth scale is power × 0.8 + 0.2: 0.2 at no pull, 1 at full stretch.
    void SetPower(float power);
    engine::Vector3 Forward() const { return m_Forward; }
    // Turns the arrow's forward axis onto the direction, with the world's up as up.
    void SetForward(engine::Vector3 forward);
    // Keeps the world point and stands the arrow where the camera shows it.
    void SetWorldPosition(engine::Vector3 worldPos, const render::Camera* camera);
    engine::Vector3 GetWorldPosition() const { return CenterWorldPos; }

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    float m_Power = 0;
    engine::Vector3 m_Forward{0, 0, 1};
};

}  // namespace TavrikBattle
