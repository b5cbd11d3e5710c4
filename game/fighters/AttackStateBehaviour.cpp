/*
 * Passes the exit from an attack state on to the enemy controller, looking it up on the animator's
 * object when none is set; a failed lookup is tried again at the next exit.
 */
#include "game/fighters/AttackStateBehaviour.h"

#include "game/enemy/Enemy.h"
#include "platform/anim/Animator.h"

namespace TavrikBattle {

void AttackStateBehaviour::Register() {
    anim::StateMachineBehaviour::Register<AttackStateBehaviour>(kName);
}

void AttackStateBehaviour::OnStateExit(anim::Animator& animator,
                                       const anim::AnimatorStateInfo& stateInfo, int) {
    if (!Enemy) Enemy = animator.GetComponent<TavrikBattle::Enemy>();
    if (Enemy && Enemy->IsAttackState(stateInfo)) Enemy->OnStateExit_Attack();
}

}  // namespace TavrikBattle
