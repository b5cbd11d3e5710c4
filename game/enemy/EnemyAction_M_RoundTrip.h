#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

// To and fro: hops towards the player, then away, then towards, each once it is ready.
class EnemyAction_M_RoundTrip : public EnemyAction {
public:
    enum class State { Wait = 0, Approach = 1, Back = 2 };

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_M_RoundTrip(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                            float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "M:反復横跳び"; }
    State GetState() const { return m_State; }
    int StateIndex() const override { return static_cast<int>(m_State); }

protected:
    void UpdateState() override;

private:
    void ChangeState(State state);

    State m_State = State::Wait;
    bool m_Approach = false;  // whether the last hop went towards the player
};

}  // namespace TavrikBattle
