/*
 * Shares ApproachWhenReady with N and differs in the hop height it passes, JUMP_HOP_HEIGHT instead
 * of HOP_HEIGHT; that height is not adjustable through param1 or param2.
 */
#include "game/enemy/EnemyAction_O_JumpApproach.h"

namespace TavrikBattle {

EnemyAction_O_JumpApproach::EnemyAction_O_JumpApproach(TavrikBattle::Enemy& enemy, float actionTime,
                                                       float param1, float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_O_JumpApproach::UpdateState() {
    ApproachWhenReady(STATE_WAIT_TIME, MOVE_SPEED, JUMP_HOP_HEIGHT);
}

}  // namespace TavrikBattle
