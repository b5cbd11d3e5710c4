#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_J_State { Wait = 0, Back = 1, BackWait = 2, Attack = 3 };

// Attack while backing off: when the player comes close, hops a short way back and strikes
// a second later, landed or not.
class EnemyAction_J_ShortBackAttack : public EnemyActionStateMachine<EnemyAction_J_State> {
public:
    // The pause between the hop back and the strike, seconds.
    static constexpr float STATE_APPROACH_WAIT_TIME = 1.0f;

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_J_ShortBackAttack(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                                  float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 5.0f;

    std::string Desc() const override { return "J:後退しながら攻撃"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
