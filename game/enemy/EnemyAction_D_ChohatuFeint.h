#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_D_State {
    Wait = 0,
    Approach = 1,
    FeintWait = 2,
    Back = 3,
    BackWait = 4,
    Attack = 5
};

// Taunting feint: hops towards the player and back again, then strikes a second after the
// hop back, landed or not.
class EnemyAction_D_ChohatuFeint : public EnemyActionStateMachine<EnemyAction_D_State> {
public:
    // The pause before the hop back, seconds.
    static constexpr float STATE_FEINTWAIT_TIME = 1.0f;
    // The pause between the hop back and the strike, seconds.
    static constexpr float STATE_BACKWAIT_TIME = 1.0f;

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_D_ChohatuFeint(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                               float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "D:挑発フェイント"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
