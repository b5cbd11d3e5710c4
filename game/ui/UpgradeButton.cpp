/*
 * Drives an upgrade button: its price labels, its interactable state with the veil, and the
 * effects of a purchase. The button component is looked up once by FindButton and cached for the
 * other methods. PlayEffect runs independent parts, a bump, a flash and particles, and each
 * optional part is skipped when its object is absent.
 */
#include "game/ui/UpgradeButton.h"

#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

namespace {
// The purchase effect sits this far in front of the camera.
constexpr float kEffectDepth = 2.0f;
constexpr engine::Vector3 kBump{0.12f, 0.12f, 0};
constexpr float kBumpSeconds = 0.35f;
constexpr float kFlashAlpha = 0.75f;
constexpr float kFlashSeconds = 0.4f;
}  // namespace

void UpgradeButton::Awake() {
    FindButton();
}

ui::Button* UpgradeButton::FindButton() {
    if (!m_Button) m_Button = gameObject()->GetComponent<ui::Button>();
    return m_Button;
}

// Changes only what is shown; Coin() still returns the number last given to SetCoin.
void UpgradeButton::SetCoinRich(const std::string& text) {
    if (CoinLabel) CoinLabel->SetText(text);
    if (CoinLabelRich) CoinLabelRich->SetText(text);
}

void UpgradeButton::SetCoin(int coin) {
    _Coin = coin;
    if (CoinLabelRich) CoinLabelRich->SetText(std::to_string(coin));
}

void UpgradeButton::SetInteractable(bool on) {
    ui::Button* button = FindButton();
    // The old flag has to be read before it is overwritten, otherwise no change would ever be
    // seen. The veil is set on each call, even without a button.
    const bool changed = button && button->Interactable() != on;
    if (button) button->SetInteractable(on);
    if (DisableObject) DisableObject->SetActive(!on);
    if (changed) UiTrace::InteractableChanged(gameObject(), on);
}

// Reads the cached pointer only, so it answers false until Awake or SetInteractable has found the
// button.
bool UpgradeButton::IsInteractable() const {
    return m_Button && m_Button->Interactable();
}

void UpgradeButton::PlayEffect() {
    // Stops a bump still running, so that quick purchases do not pile up punches on the same
    // scale.
    tween::Kill(gameObject());
    tween::PunchScale(transform(), kBump, kBumpSeconds, 8, 0.6f);
    if (FlashImage) {
        // the shape's colour fades; its bottom colour follows it
        engine::Ref<ui::Image> flash(FlashImage);
        tween::Kill(FlashImage->gameObject());
        tween::FromTo(
            [flash](float a) {
                if (!flash) return;
                flash->SetColor({1, 1, 1, a});
                flash->SetBottomColor({1, 1, 1, a * 0.3f});
            },
            kFlashAlpha, 0.0f, kFlashSeconds)
            .SetTarget(FlashImage->gameObject());
    }
    if (!UpgradeEF) return;
    if (!btnRect) btnRect = gameObject()->GetComponent<ui::RectTransform>();
    if (!btnRect) return;
    const render::Camera* camera = render::Camera::Main();
    if (!camera) return;
    // the centre of the button on the screen, whatever its pivot
    const engine::Vector3 pos = btnRect->transform()->Position();
    const engine::Vector3 scale = btnRect->transform()->LossyScale();
    const ui::Rect r = btnRect->LocalRect();
    const engine::Vector2 pivot = btnRect->Pivot();
    // Moves from the pivot to the centre. With pivot x 0, width 200 and scale 2 the centre lies
    // 200 pixels right of the position; with pivot 0.5 the shift is zero.
    const float x = pos.x - r.width * (pivot.x - 0.5f) * scale.x;
    const float y = pos.y - r.height * (pivot.y - 0.5f) * scale.y;
    engine::Transform* fx = UpgradeEF->transform();
    // The effect is placed in the world first and then parented with its world position kept, so
    // it follows the button from there on.
    fx->SetPosition(camera->ScreenToWorldPoint({x, y, kEffectDepth}));
    fx->SetParent(btnRect->transform(), true);
    UpgradeEF->Play();
    if (UpgradeCharaEF) UpgradeCharaEF->Play();
}

}  // namespace TavrikBattle
