/*
 * Waits for readiness and a close player, then jumps once and returns to Wait; no sideways push is
 * made here.
 */
#include "game/enemy/EnemyAction_I_JumpAvoid.h"

namespace TavrikBattle {

EnemyAction_I_JumpAvoid::EnemyAction_I_JumpAvoid(TavrikBattle::Enemy& enemy, float actionTime,
                                                 float param1, float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    JUMP_SPEED = ParamOr(param2, JUMP_SPEED);
}

void EnemyAction_I_JumpAvoid::UpdateState() {
    switch (m_State) {
        case State::Wait:
            if (IsReady(STATE_WAIT_TIME) && IsClose()) ChangeState(State::Jump);
            break;
        case State::Jump:
            // The state is left in the same call, so one pass through Jump gives one jump.
            Jump(JUMP_SPEED);
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
