#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_A_State { Wait = 0, Approach = 1, Attack = 2 };

// Approach and attack: once ready, strikes when the player is close, else hops towards it.
class EnemyAction_A_ApproachAttack : public EnemyActionStateMachine<EnemyAction_A_State> {
public:
    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_A_ApproachAttack(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                                 float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "A:接近攻撃"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
