/*
 * Runs a four-state cycle, one case per UpdateState call. Wait picks Attack or Approach by
 * distance, and both routes end in Attack, which returns to Wait. The hop and the strike each act
 * once and leave their state in the same call.
 */
#include "game/enemy/EnemyAction_E_ShortApproachAttack.h"

namespace TavrikBattle {

EnemyAction_E_ShortApproachAttack::EnemyAction_E_ShortApproachAttack(TavrikBattle::Enemy& enemy,
                                                                     float actionTime, float param1,
                                                                     float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_E_ShortApproachAttack::UpdateState() {
    switch (m_State) {
        case State::Wait:
            // Distance is tested only here, so a player who moves away during ApproachWait does
            // not cancel the strike.
            if (IsReady(STATE_WAIT_TIME)) ChangeState(IsClose() ? State::Attack : State::Approach);
            break;
        case State::Approach:
            PushToward(MOVE_SPEED, HOP_HEIGHT);
            ChangeState(State::ApproachWait);
            break;
        case State::ApproachWait:
            if (m_StateTime > STATE_APPROACH_WAIT_TIME) ChangeState(State::Attack);
            break;
        case State::Attack:
            Attack();
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
