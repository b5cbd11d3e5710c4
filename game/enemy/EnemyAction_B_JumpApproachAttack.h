#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_B_State { Wait = 0, Approach = 1, Attack = 2 };

// Jumping approach and attack: as A, but the hop towards the player is a high one.
class EnemyAction_B_JumpApproachAttack : public EnemyActionStateMachine<EnemyAction_B_State> {
public:
    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_B_JumpApproachAttack(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                                     float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "B:ジャンプ接近攻撃"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
