#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_C_State { Wait = 0, Approach = 1, FeintWait = 2, Back = 3 };

// Approach feint: hops towards the player, waits until it has landed, hops back. Never
// attacks.
class EnemyAction_C_Approach : public EnemyActionStateMachine<EnemyAction_C_State> {
public:
    // The pause before the hop back, seconds.
    static constexpr float STATE_FEINTWAIT_TIME = 1.0f;

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_C_Approach(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                           float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "C:接近フェイント"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
