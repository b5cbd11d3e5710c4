#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

// Approach feint: hops towards the player, waits until it has landed, hops back. Never
// attacks.
class EnemyAction_C_Approach : public EnemyAction {
public:
    enum class State { Wait = 0, Approach = 1, FeintWait = 2, Back = 3 };
    // The pause before the hop back, seconds.
    static constexpr float STATE_FEINTWAIT_TIME = 1.0f;

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_C_Approach(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                           float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "C:接近フェイント"; }
    State GetState() const { return m_State; }
    int StateIndex() const override { return static_cast<int>(m_State); }

protected:
    void UpdateState() override;

private:
    void ChangeState(State state);

    State m_State = State::Wait;
};

}  // namespace TavrikBattle
