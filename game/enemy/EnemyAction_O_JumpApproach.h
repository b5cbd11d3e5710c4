#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

// Jumping approach: as N, with high hops.
class EnemyAction_O_JumpApproach : public EnemyAction {
public:
    enum class State { Wait = 0, Approach = 1 };

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_O_JumpApproach(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                               float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "O:ジャンプ接近"; }
    State GetState() const { return m_State; }
    int StateIndex() const override { return static_cast<int>(m_State); }

protected:
    void UpdateState() override;

private:
    void ChangeState(State state);

    State m_State = State::Wait;
};

}  // namespace TavrikBattle
