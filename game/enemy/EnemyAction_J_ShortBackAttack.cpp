/*
 * Runs a fixed sequence from a close player to a strike: push away once, pause, attack once,
 * return to Wait. Distance is tested only on leaving Wait, so the strike comes even if the hop has
 * opened a gap.
 */
#include "game/enemy/EnemyAction_J_ShortBackAttack.h"

namespace TavrikBattle {

EnemyAction_J_ShortBackAttack::EnemyAction_J_ShortBackAttack(TavrikBattle::Enemy& enemy,
                                                             float actionTime, float param1,
                                                             float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_J_ShortBackAttack::UpdateState() {
    switch (m_State) {
        case State::Wait:
            if (IsReady(STATE_WAIT_TIME) && IsClose()) ChangeState(State::Back);
            break;
        case State::Back:
            PushAway(MOVE_SPEED);
            ChangeState(State::BackWait);
            break;
        case State::BackWait:
            // The comparison is strict: at exactly 1.0 s the state still waits, and the next
            // larger time moves on.
            if (m_StateTime > STATE_APPROACH_WAIT_TIME) ChangeState(State::Attack);
            break;
        case State::Attack:
            Attack();
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
