/*
 * Drives a hanging box through its one fall. Init, run from Start, finds the colliders and body
 * and holds the box still; the first trigger contact writes the coin amount, calls StartFall and
 * plays the hit effect. The opening after landing belongs to ItemBoxCheckGround on the box body.
 */
#include "game/stage/ItemBox.h"

#include "game/effects/DisolveController.h"
#include "game/ui/RichTextCovert.h"
#include "game/ui/UITextElement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace TavrikBattle {

void ItemBox::Init() {
    // This is the trigger volume that starts the fall, separate from the box's own collider, which
    // stays off until then.
    if (physics::Collider* own = GetComponent<physics::Collider>()) _thisCollider = own;
    physics::Collider* box = _itemboxCollider.Get();
    if (box) {
        if (auto* body = box->gameObject()->GetComponent<physics::Rigidbody>()) {
            _itemboxRigidBody = body;
            // With no gravity and no collider the box neither sinks nor gets knocked about while
            // it hangs.
            body->SetUseGravity(false);
        }
        box->SetEnabled(false);
    }
}

void ItemBox::OnTriggerEnter(physics::Collider* other) {
    // Later contacts change nothing, so the amount shown is the one held at the first contact;
    // SetAddCoin must come before it.
    if (_fallStarted || !other) return;
    UpdateDisplayCoin(AddCoin());
    StartFall();
    if (render::ParticleSystem* hit = _hitEF.Get()) {
        // Uses the position of the object that flew in, not an exact contact point.
        hit->transform()->SetPosition(other->transform()->Position());
        hit->Play();
    }
    _fallStarted = true;
    engine::Log::Info("Item box " + gameObject()->Name() + " drops, showing " +
                      std::to_string(AddCoin()) + " coins");
}

void ItemBox::UpdateDisplayCoin(int value) {
    if (UITextElement* label = _displayCoin.Get())
        label->SetText(Utils::RichTextCovert::ConvertFontForStatusBtn(
            value, Utils::TargetObjForUINum::ItemBoxCoin));
}

std::string ItemBox::DisplayCoinText() const {
    const UITextElement* label = _displayCoin.Get();
    return label ? label->Text() : std::string();
}

// Destroys the whole root object above the label, so a label placed under a shared root would take
// everything there with it.
void ItemBox::OnDestroy() {
    // the label's canvas stands at the scene's root, away from the box
    if (UITextElement* label = _displayCoin.Get())
        engine::Destroy(label->transform()->Root()->gameObject());
}

void ItemBox::StartFall() {
    // The trigger volume goes off before the box turns solid, so the falling box cannot set it
    // off.
    if (physics::Collider* own = _thisCollider.Get()) own->SetEnabled(false);
    if (physics::Rigidbody* body = _itemboxRigidBody.Get()) {
        body->SetUseGravity(true);
        // A resting body may be asleep, and a sleeping body is not moved by gravity until it is
        // woken.
        body->WakeUp();
    }
    if (physics::Collider* box = _itemboxCollider.Get()) box->SetEnabled(true);
    if (DisolveController* balloon = _balloon.Get()) balloon->PlayAnimation();
    if (engine::GameObject* rope = _ropeModel.Get()) rope->SetActive(false);
    if (render::ParticleSystem* burst = _balloonEF.Get()) burst->Play();
}

}  // namespace TavrikBattle
