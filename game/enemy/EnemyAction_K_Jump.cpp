/*
 * Alternates between waiting and a single jump, using the same two states as I.
 */
#include "game/enemy/EnemyAction_K_Jump.h"

namespace TavrikBattle {

EnemyAction_K_Jump::EnemyAction_K_Jump(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                                       float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    JUMP_SPEED = ParamOr(param2, JUMP_SPEED);
}

void EnemyAction_K_Jump::UpdateState() {
    switch (m_State) {
        case State::Wait:
            if (IsReady(STATE_WAIT_TIME)) ChangeState(State::Jump);
            break;
        case State::Jump:
            Jump(JUMP_SPEED);
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
