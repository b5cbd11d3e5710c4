/*
 * Runs a fixed sequence of two opposite hops with a timed pause between them, then returns to
 * Wait. Closeness matters only for starting it: once Back is entered, the return hop follows
 * wherever the player is.
 */
#include "game/enemy/EnemyAction_H_BackFeint.h"

namespace TavrikBattle {

EnemyAction_H_BackFeint::EnemyAction_H_BackFeint(TavrikBattle::Enemy& enemy, float actionTime,
                                                 float param1, float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_H_BackFeint::UpdateState() {
    switch (m_State) {
        case State::Wait:
            if (IsReady(STATE_WAIT_TIME) && IsClose()) ChangeState(State::Back);
            break;
        case State::Back:
            // MOVE_SPEED drives both hops, so param2 changes the retreat and the return together.
            PushAway(MOVE_SPEED);
            ChangeState(State::BackWait);
            break;
        case State::BackWait:
            if (m_StateTime > STATE_BACK_WAIT_TIME) ChangeState(State::Approach);
            break;
        case State::Approach:
            PushToward(MOVE_SPEED, HOP_HEIGHT);
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
