#include "game/enemy/EnemyAction_B_JumpApproachAttack.h"

namespace TavrikBattle {

EnemyAction_B_JumpApproachAttack::EnemyAction_B_JumpApproachAttack(TavrikBattle::Enemy& enemy,
                                                                   float actionTime, float param1,
                                                                   float param2)
    : EnemyAction(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_B_JumpApproachAttack::ChangeState(State state) {
    m_State = state;
    m_StateTime = 0;
}

void EnemyAction_B_JumpApproachAttack::UpdateState() {
    switch (m_State) {
        case State::Wait:
            if (IsReady(STATE_WAIT_TIME)) ChangeState(IsClose() ? State::Attack : State::Approach);
            break;
        case State::Approach:
            PushToward(MOVE_SPEED, JUMP_HOP_HEIGHT);
            ChangeState(State::Wait);
            break;
        case State::Attack:
            Attack();
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
