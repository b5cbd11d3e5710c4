#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_N_State { Wait = 0, Approach = 1 };

// Approach: hops towards the player whenever it is ready.
class EnemyAction_N_Approach : public EnemyActionStateMachine<EnemyAction_N_State> {
public:
    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_N_Approach(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                           float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "N:接近"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
