#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_E_State { Wait = 0, Approach = 1, ApproachWait = 2, Attack = 3 };

// Attack while approaching: once ready, strikes when the player is close; else hops a short
// way towards it and strikes a second later, landed or not.
class EnemyAction_E_ShortApproachAttack : public EnemyActionStateMachine<EnemyAction_E_State> {
public:
    // The pause between the hop and the strike, seconds.
    static constexpr float STATE_APPROACH_WAIT_TIME = 1.0f;

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_E_ShortApproachAttack(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                                      float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 5.0f;

    std::string Desc() const override { return "E:接近しながら攻撃"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
