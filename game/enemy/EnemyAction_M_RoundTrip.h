#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

enum class EnemyAction_M_State { Wait = 0, Approach = 1, Back = 2 };

// To and fro: hops towards the player, then away, then towards, each once it is ready.
class EnemyAction_M_RoundTrip : public EnemyActionStateMachine<EnemyAction_M_State> {
public:
    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_M_RoundTrip(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                            float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "M:反復横跳び"; }

protected:
    void UpdateState() override;

private:
    bool m_Approach = false;  // whether the last hop went towards the player
};

}  // namespace TavrikBattle
