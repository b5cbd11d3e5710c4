#include "game/enemy/EnemyAction_N_Approach.h"

namespace TavrikBattle {

EnemyAction_N_Approach::EnemyAction_N_Approach(TavrikBattle::Enemy& enemy, float actionTime,
                                               float param1, float param2)
    : EnemyAction(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_N_Approach::ChangeState(State state) {
    m_State = state;
    m_StateTime = 0;
}

void EnemyAction_N_Approach::UpdateState() {
    switch (m_State) {
        case State::Wait:
            if (IsReady(STATE_WAIT_TIME)) ChangeState(State::Approach);
            break;
        case State::Approach:
            PushToward(MOVE_SPEED, HOP_HEIGHT);
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
