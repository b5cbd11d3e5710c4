#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_K_State { Wait = 0, Jump = 1 };

// Jump on the spot whenever it is ready.
class EnemyAction_K_Jump : public EnemyActionStateMachine<EnemyAction_K_State> {
public:
    // `param1` replaces STATE_WAIT_TIME and `param2` JUMP_SPEED unless it is 0.
    EnemyAction_K_Jump(TavrikBattle::Enemy& enemy, float actionTime, float param1, float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float JUMP_SPEED = 30.0f;

    std::string Desc() const override { return "K:その場ジャンプ"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
