#pragma once

#include <string>

#include "game/ui/UITextElement.h"

namespace engine {
class GameObject;
}
namespace render {
class ParticleSystem;
}
namespace ui {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace ui

namespace TavrikBattle {

// An upgrade button: its text is the level label, its coin labels the price; a veil shows
// while it cannot be pressed, and a purchase plays its effects.
class UpgradeButton : public UITextElement {
public:
    ui::Label* CoinLabel = nullptr;      // plain price label, optional
    ui::Label* CoinLabelRich = nullptr;  // rich price label, optional
    render::ParticleSystem* UpgradeEF = nullptr;
    render::ParticleSystem* UpgradeCharaEF = nullptr;  // optional
    engine::GameObject* DisableObject = nullptr;       // shown while not interactable
    ui::RectTransform* btnRect = nullptr;              // optional
    ui::Image* FlashImage = nullptr;  // optional: flashes white over the button on purchase

    // Both set the price labels (an empty text for none).
    void SetCoinRich(const std::string& text);
    void SetDefenceCoin(const std::string& text) { SetCoinRich(text); }
    int Coin() const { return _Coin; }
    void SetCoin(int coin);
    // Sets the button's flag and shows the veil when it is off; a change is reported.
    void SetInteractable(bool on);
    bool IsInteractable() const;
    // The purchase effect at the button's centre (and on the fighter, when there is one), and
    // a bump of the button.
    void PlayEffect();

    void Awake() override;

private:
    ui::Button* FindButton();

    int _Coin = 0;
    ui::Button* m_Button = nullptr;
};

}  // namespace TavrikBattle
