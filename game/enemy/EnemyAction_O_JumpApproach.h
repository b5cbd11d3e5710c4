#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_O_State { Wait = 0, Approach = 1 };

// Jumping approach: as N, with high hops.
class EnemyAction_O_JumpApproach : public EnemyActionStateMachine<EnemyAction_O_State> {
public:
    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_O_JumpApproach(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                               float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "O:ジャンプ接近"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
