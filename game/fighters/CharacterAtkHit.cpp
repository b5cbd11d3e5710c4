#include "game/fighters/CharacterAtkHit.h"

#include "platform/physics/Collider.h"

namespace TavrikBattle {

void CharacterAtkHit::Awake() {
    if (!Collider) Collider = GetComponent<physics::Collider>();
}

}  // namespace TavrikBattle
