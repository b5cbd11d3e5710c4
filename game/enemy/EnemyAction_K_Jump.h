#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

// Jump on the spot whenever it is ready.
class EnemyAction_K_Jump : public EnemyAction {
public:
    enum class State { Wait = 0, Jump = 1 };

    // `param1` replaces STATE_WAIT_TIME and `param2` JUMP_SPEED unless it is 0.
    EnemyAction_K_Jump(TavrikBattle::Enemy& enemy, float actionTime, float param1, float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float JUMP_SPEED = 30.0f;

    std::string Desc() const override { return "K:その場ジャンプ"; }
    State GetState() const { return m_State; }
    int StateIndex() const override { return static_cast<int>(m_State); }

protected:
    void UpdateState() override;

private:
    void ChangeState(State state);

    State m_State = State::Wait;
};

}  // namespace TavrikBattle
