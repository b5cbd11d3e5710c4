/*
 * Narrows trigger contacts down to defence volumes and runs the attacker's side of the hit, first
 * its fighter's OnHitAttack and then the OnHitEvent callback.
 */
#include "game/fighters/CharacterAtkHit.h"

#include "game/core/TagName.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace TavrikBattle {

using GameLib::TagName;

void CharacterAtkHit::Awake() {
    if (!Collider) Collider = GetComponent<physics::Collider>();
}

void CharacterAtkHit::OnTriggerEnter(physics::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    // Volumes with equal tags ignore each other, as when two attack volumes meet.
    if (go->Tag() == gameObject()->Tag()) return;
    if (!go->CompareTag(TagName::Player) && !go->CompareTag(TagName::Enemy)) return;
    auto* def = go->GetComponent<CharacterDefHit>();
    if (!def) return;
    if (Player) Player->OnHitAttack();
    if (OnHitEvent) OnHitEvent(this, def);
}

}  // namespace TavrikBattle
