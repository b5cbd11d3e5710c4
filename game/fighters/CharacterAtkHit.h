#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace physics {
class Collider;
}

namespace TavrikBattle {

class CharacterDefHit;
class Player;

// An attack volume of a fighter (a trigger tagged "Attack" on a limb end or a weapon).
//
// Arming a blow: write Force (and AttrDown) first, then switch Collider on; the blow is dealt
// by the defence side when the volume starts to overlap one of the opponent's defence volumes,
// and the hit switches Collider off again. An enter is reported once per overlap start, so a
// volume that is switched on while already inside a defence volume strikes at once, and one
// that stays on and inside strikes only once.
class CharacterAtkHit : public engine::Component {
public:
    static constexpr float DefaultApproachLength = 1.2f;

    TavrikBattle::Player* Player = nullptr;  // set by the fighter at its creation
    int Damage = 0;                          // not used by the hit logic
    engine::Vector3 Force;                   // knock-back direction and size of this attack
    std::function<void(CharacterAtkHit*, CharacterDefHit*)> OnHitEvent;
    physics::Collider* Collider = nullptr;         // its own collider, looked up when created
    bool AttrDown = false;                         // a knock-down attack (the EX attack)
    float ApproachLength = DefaultApproachLength;  // the reach an armed enemy keeps

    // Touching an opponent's defence volume: the attacker's own hit stop, then OnHitEvent.
    void OnTriggerEnter(physics::Collider* other) override;

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
