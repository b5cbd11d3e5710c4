#pragma once

#include "platform/anim/StateMachineBehaviour.h"

namespace TavrikBattle {

class Enemy;

// On the fighters' attack states ("Attack00" ... "Attack10"): tells the enemy controller when
// its body has left one, so that it disarms the attack. The controller hands itself out to
// the behaviours of its body; a behaviour that was not given one looks for a controller on the
// animator's object (none on the player's fighter, which then ignores the exit).
class AttackStateBehaviour : public anim::StateMachineBehaviour {
public:
    // The name controller files use for it.
    static constexpr const char* kName = "AttackStateBehaviour";

    TavrikBattle::Enemy* Enemy = nullptr;

    // Makes the name known to controller files; call before a controller naming it is played.
    static void Register();

    void OnStateExit(anim::Animator& animator, const anim::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace TavrikBattle
