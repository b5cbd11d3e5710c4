/*
 * Converts hit sites to and from their names and hands each attack volume that touches a living
 * owner to that owner's hit pool, together with the volume it struck.
 */
#include "game/fighters/CharacterDefHit.h"

#include "game/core/TagName.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace TavrikBattle {

namespace {
// Indexed by the HitSite value, so the order must match the enum; both conversions also count on
// exactly four entries.
constexpr const char* kSiteNames[] = {"High", "Middle", "Low", "Shield"};
}

std::optional<CharacterDefHit::HitSite> CharacterDefHit::SiteFromName(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (name == kSiteNames[i]) return static_cast<HitSite>(i);
    return std::nullopt;
}

const char* CharacterDefHit::ToString(HitSite site) {
    // A value outside 0 to 3 gives "?" instead of reading past the table.
    const int i = static_cast<int>(site);
    return i >= 0 && i < 4 ? kSiteNames[i] : "?";
}

void CharacterDefHit::Awake() {
    if (!Collider) Collider = GetComponent<physics::Collider>();
}

void CharacterDefHit::OnTriggerEnter(physics::Collider* other) {
    if (!other || !Player || !Player->IsAlive()) return;
    if (!other->gameObject()->CompareTag(GameLib::TagName::Attack)) return;
    Player->AppendHitPool(other->gameObject()->GetComponent<CharacterAtkHit>(), this);
}

}  // namespace TavrikBattle
