// The fighter body's share of the limbs: the feedback of a drag and the spring moments of a
// released limb.

#include <algorithm>

#include "game/core/GameEvent.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigData.h"
#include "game/fighters/ActionPlayer.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/JointAnchor.h"
#include "game/fighters/Player.h"
#include "game/fighters/SpringMove.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ragdoll/RigidbodyCharacterController.h"

namespace TavrikBattle {

using engine::Vector3;
using GameLib::GameEvent;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using JointId = JointAnchor::JointId;

namespace {

// Follows the spring to its anchor, the anchor to its attack collider and the collider to the hit
// component beside it. Null means that one of these links is absent, and the callers then leave
// the blow alone.
CharacterAtkHit* AttackOf(const SpringMove& spring) {
    const JointAnchor* anchor = spring.TargetAnchor.Get();
    if (!anchor || !anchor->AttackCollider) return nullptr;
    return anchor->AttackCollider->GetComponent<CharacterAtkHit>();
}

}  // namespace

void Player::SubscribeSprings() {
    using Moment = void (Player::*)(SpringMove&);
    const engine::Ref<Player> self(this);
    // The outer lambda may borrow self because it runs only inside this method. The stored
    // listener outlives it, so it copies both self and moment. It asks the Ref for the player at
    // every call, and a null answer drops the moment.
    auto listen = [&self](SpringMove::SpringEvent& event, Moment moment) {
        event.AddListener([self, moment](SpringMove& spring) {
            if (Player* player = self.Get()) (player->*moment)(spring);
        });
    };
    for (JointAnchor* anchor : JointAnchorList) {
        SpringMove* spring = anchor ? anchor->GetComponent<SpringMove>() : nullptr;
        if (!spring) continue;
        listen(spring->OnSpringLimitEvent, &Player::OnSpringLimit);
        listen(spring->OnSpringEndEvent, &Player::OnSpringEnd);
        listen(spring->OnSpringBackEvent, &Player::OnSpringBack);
        listen(spring->OnSpringStartEvent, &Player::OnSpringStart);
        listen(spring->OnSpringCenterEvent, &Player::OnSpringCenter);
    }
}

// --- spring moments --------------------------------------------------------------------------

void Player::OnSpringStart(SpringMove&) {}

void Player::OnSpringCenter(SpringMove& spring) {
    CharacterAtkHit* atk = AttackOf(spring);
    if (!atk) return;
    // The blow goes the way the limb flies, always with some lift, even when struck downwards.
    const Vector3 n = (spring.SpringTargetPos() - spring.SpringStartPos()).Normalized();
    // Only the vertical part has a floor. With a force of 10 and a minimum lift of 3, a flight
    // along (0.6, -0.8, 0) gives (6, 3, 0): the downward -8 is replaced by 3.
    atk->Force = {SpringAttackForce * n.x,
                  std::max(SpringAttackForce * n.y, SpringAttackMinUpForce),
                  SpringAttackForce * n.z};
    atk->AttrDown = false;
    // Armed last, when Force and AttrDown are already set, so a hit made from here on reads this
    // flight's values.
    spring.TargetAnchor->EnableAttackCollider();
}

// Uses the Force that OnSpringCenter stored. The spring reports centre before limit, so the value
// belongs to the same flight. A flight sent back before full reach reports no limit and gives no
// lunge.
void Player::OnSpringLimit(SpringMove& spring) {
    // The body lunges after its limb.
    if (const CharacterAtkHit* atk = AttackOf(spring)) AddForce(atk->Force, true);
}

// Runs for a return after the hold and for one forced by SpringBack(), so the volume armed at the
// centre is disarmed on both paths. It stays armed during the hold.
void Player::OnSpringBack(SpringMove& spring) {
    if (JointAnchor* anchor = spring.TargetAnchor.Get()) anchor->DisableAttackCollider();
}

void Player::OnSpringEnd(SpringMove&) {}

// --- drag feedback ---------------------------------------------------------------------------

void Player::OnNotificationAttackPlayer(GameEvent& e) {
    if (!IsPlayer() || !ActionPlayer) return;
    // The event may carry the joint as a JointId or as a plain int. With neither, the right-hand
    // action plays.
    int id = static_cast<int>(JointId::HandR);
    if (const auto* joint = e.ParamAs<JointId>())
        id = static_cast<int>(*joint);
    else if (const auto* n = e.ParamAs<int>())
        id = *n;
    ActionPlayer->Play(GetJointAction(id));
}

void Player::OnNotificationDragStart(GameEvent&) {
    SetBlink(true);
}

void Player::OnNotificationDragEnd(GameEvent&) {
    for (JointAnchor* anchor : JointAnchorList)
        if (anchor) anchor->gameObject()->SetActive(true);
    if (m_CharacterController) m_CharacterController->SetEnabled(false);
    SetBlink(false);
}

void Player::OnNotificationDragPow(GameEvent& e) {
    const float* pow = e.ParamAs<float>();
    if (!pow) return;
    // The clock advances only on events that carry a float. With a wait of 0.05 and frames of
    // 0.02, the sums 0.02 and 0.04 return early and the third event, at 0.06, goes on to the
    // haptic.
    m_DragHapticTimer += engine::Time::DeltaTime();
    if (m_DragHapticTimer <= ConfigData::GetValue<float>(Config::DragHapticWait)) return;
    m_DragHapticTimer = 0;
    const Config key = *pow >= 1.0f ? Config::DragMaxHapticType : Config::DragHapticType;
    if (GameManager::Instance)
        GameManager::Instance->Haptic(HapticPreset(ConfigData::GetValue<int>(key)));
}

}  // namespace TavrikBattle
