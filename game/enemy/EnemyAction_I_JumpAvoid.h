#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_I_State { Wait = 0, Jump = 1 };

// Jump out of the way: jumps on the spot whenever it is ready and the player comes close.
class EnemyAction_I_JumpAvoid : public EnemyActionStateMachine<EnemyAction_I_State> {
public:
    // `param1` replaces STATE_WAIT_TIME and `param2` JUMP_SPEED unless it is 0.
    EnemyAction_I_JumpAvoid(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                            float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float JUMP_SPEED = 30.0f;

    std::string Desc() const override { return "I:ジャンプ回避"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
