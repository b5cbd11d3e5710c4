#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_F_State { Wait = 0, Approach = 1, Attack = 2 };

// Attack: strikes whenever it is ready and the player is close; otherwise the wait starts
// over. Never moves (Approach is never entered).
class EnemyAction_F_Attack : public EnemyActionStateMachine<EnemyAction_F_State> {
public:
    // `param1` replaces STATE_WAIT_TIME (`param2` is not used) unless it is 0.
    EnemyAction_F_Attack(TavrikBattle::Enemy& enemy, float actionTime, float param1, float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;

    std::string Desc() const override { return "F:攻撃"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
