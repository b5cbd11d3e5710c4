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

// An attack volume of a fighter (a trigger tagged "Attack" on a limb end or a weapon). The
// attacker writes Force when it arms the volume; the blow itself is dealt by the defence side.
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

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
