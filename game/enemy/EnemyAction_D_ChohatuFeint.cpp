/*
 * Steps through a fixed round of hop in, hop back and strike, with a wait before each. Moving
 * states act once and pass on in the same frame step, so no push is repeated.
 */
#include "game/enemy/EnemyAction_D_ChohatuFeint.h"

namespace TavrikBattle {

EnemyAction_D_ChohatuFeint::EnemyAction_D_ChohatuFeint(TavrikBattle::Enemy& enemy, float actionTime,
                                                       float param1, float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_D_ChohatuFeint::UpdateState() {
    switch (m_State) {
        case State::Wait:
            if (IsReady(STATE_WAIT_TIME)) ChangeState(State::Approach);
            break;
        case State::Approach:
            PushToward(MOVE_SPEED, HOP_HEIGHT);
            ChangeState(State::FeintWait);
            break;
        case State::FeintWait:
            if (IsReady(STATE_FEINTWAIT_TIME)) ChangeState(State::Back);
            break;
        case State::Back:
            PushAway(MOVE_SPEED);
            ChangeState(State::BackWait);
            break;
        case State::BackWait:
            // Unlike the other waits this one ignores the ground, and distance is not checked
            // either. With default waits a round needs over 3 + 1 + 1 seconds, so a 5 second run
            // ends before its strike.
            if (m_StateTime > STATE_BACKWAIT_TIME) ChangeState(State::Attack);
            break;
        case State::Attack:
            Attack();
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
