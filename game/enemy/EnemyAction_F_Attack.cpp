/*
 * Alternates between waiting and striking, with the distance tested only once the wait is over.
 */
#include "game/enemy/EnemyAction_F_Attack.h"

namespace TavrikBattle {

EnemyAction_F_Attack::EnemyAction_F_Attack(TavrikBattle::Enemy& enemy, float actionTime,
                                           float param1, float /*param2*/)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
}

void EnemyAction_F_Attack::UpdateState() {
    switch (m_State) {
        case State::Wait:
            // Out of range, this changes to Wait again instead of just staying there, which is
            // what starts the wait over.
            if (IsReady(STATE_WAIT_TIME)) ChangeState(IsClose() ? State::Attack : State::Wait);
            break;
        case State::Approach:
            break;
        case State::Attack:
            Attack();
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
