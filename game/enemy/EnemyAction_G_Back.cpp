/*
 * Waits until the enemy is ready and the player close, then pushes away once and returns to Wait.
 */
#include "game/enemy/EnemyAction_G_Back.h"

namespace TavrikBattle {

EnemyAction_G_Back::EnemyAction_G_Back(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                                       float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_G_Back::UpdateState() {
    switch (m_State) {
        case State::Wait:
            // A failed test makes no state change, so a distant player does not start the wait
            // over as in F.
            if (IsReady(STATE_WAIT_TIME) && IsClose()) ChangeState(State::Back);
            break;
        case State::Back:
            PushAway(MOVE_SPEED);
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
