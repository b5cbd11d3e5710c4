#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_H_State { Wait = 0, Back = 1, BackWait = 2, Approach = 3 };

// Back-off feint: hops away when the player comes close, and a second later hops back in.
class EnemyAction_H_BackFeint : public EnemyActionStateMachine<EnemyAction_H_State> {
public:
    // The pause between the hop away and the hop back, seconds.
    static constexpr float STATE_BACK_WAIT_TIME = 1.0f;

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_H_BackFeint(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                            float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "H:後退フェイント"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
