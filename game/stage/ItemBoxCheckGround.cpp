/*
 * Opens the box on its first landing and hands the timing to the animation. Init hides the coin
 * label; the first collision fires the animator trigger, and the animation's events come back
 * through OnMessage to play the puff and raise the label.
 */
#include "game/stage/ItemBoxCheckGround.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

void ItemBoxCheckGround::Init() {
    if (ui::RectTransform* label = _coinDisplay.Get()) label->gameObject()->SetActive(false);
}

void ItemBoxCheckGround::OnCollisionEnter(const physics::Collision&) {
    // A bouncing box collides repeatedly; only the first collision may fire the trigger.
    if (_opened) return;
    if (anim::Animator* animator = _animator.Get()) animator->SetTrigger(_triggerName);
    _opened = true;
}

void ItemBoxCheckGround::PlayBoxEffect() {
    if (render::ParticleSystem* puff = _boxEF.Get()) puff->Play();
}

void ItemBoxCheckGround::DisplayCoins() {
    ui::RectTransform* label = _coinDisplay.Get();
    if (!label) return;
    label->gameObject()->SetActive(true);
    // The label rises from wherever its y stands now. Its x is read afresh at each step, so a
    // sideways move made meanwhile is kept.
    tween::To([label] { return label->AnchoredPosition().y; },
              [label](float y) {
                  label->SetAnchoredPosition({label->AnchoredPosition().x, y});
              },
              CoinDisplayY, CoinDisplayTime)
        .SetTarget(label);
}

// Names are matched exactly, so they must equal the event names in the animation; any other name
// returns false as not handled.
bool ItemBoxCheckGround::OnMessage(std::string_view method, const std::any&) {
    if (method == "PlayBoxEffect") {
        PlayBoxEffect();
        return true;
    }
    if (method == "DisplayCoins") {
        DisplayCoins();
        return true;
    }
    return false;
}

}  // namespace TavrikBattle
