/*
 * Supplies pattern A's wait, speed and low hop to the shared wait, strike or hop cycle.
 */
#include "game/enemy/EnemyAction_A_ApproachAttack.h"

namespace TavrikBattle {

EnemyAction_A_ApproachAttack::EnemyAction_A_ApproachAttack(TavrikBattle::Enemy& enemy,
                                                           float actionTime, float param1,
                                                           float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    // The member already holds its header default here: param1 0 keeps 3 seconds, 1.5 replaces it.
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_A_ApproachAttack::UpdateState() {
    ApproachOrAttack(STATE_WAIT_TIME, MOVE_SPEED, HOP_HEIGHT);
}

}  // namespace TavrikBattle
