/*
 * Forwards each trigger entry to the subscribers of Event, without filtering.
 */
#include "game/effects/ThunderCheckLanding.h"

namespace TavrikBattle {

void ThunderCheckLanding::OnTriggerEnter(physics::Collider* other) {
    Event.OnNext(other);
}

}  // namespace TavrikBattle
