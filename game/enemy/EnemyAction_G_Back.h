#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_G_State { Wait = 0, Back = 1 };

// Back off: hops away whenever it is ready and the player comes close.
class EnemyAction_G_Back : public EnemyActionStateMachine<EnemyAction_G_State> {
public:
    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_G_Back(TavrikBattle::Enemy& enemy, float actionTime, float param1, float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "G:後退"; }

protected:
    void UpdateState() override;
};

}  // namespace TavrikBattle
