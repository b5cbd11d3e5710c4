/*
 * Leaves the whole wait-and-hop cycle to the base class's ApproachWhenReady, supplying only this
 * pattern's wait time, speed and hop height; param1 and param2 tune the first two.
 */
#include "game/enemy/EnemyAction_N_Approach.h"

namespace TavrikBattle {

EnemyAction_N_Approach::EnemyAction_N_Approach(TavrikBattle::Enemy& enemy, float actionTime,
                                               float param1, float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_N_Approach::UpdateState() {
    ApproachWhenReady(STATE_WAIT_TIME, MOVE_SPEED, HOP_HEIGHT);
}

}  // namespace TavrikBattle
