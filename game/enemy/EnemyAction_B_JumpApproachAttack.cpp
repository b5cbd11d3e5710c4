/*
 * Runs the same cycle as pattern A with the high hop, 30 upwards instead of 10.
 */
#include "game/enemy/EnemyAction_B_JumpApproachAttack.h"

namespace TavrikBattle {

EnemyAction_B_JumpApproachAttack::EnemyAction_B_JumpApproachAttack(TavrikBattle::Enemy& enemy,
                                                                   float actionTime, float param1,
                                                                   float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_B_JumpApproachAttack::UpdateState() {
    // The wait also counts time in the air, so a long hop delays the next move only until landing.
    ApproachOrAttack(STATE_WAIT_TIME, MOVE_SPEED, JUMP_HOP_HEIGHT);
}

}  // namespace TavrikBattle
