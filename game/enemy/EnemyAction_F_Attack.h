#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

// Attack: strikes whenever it is ready and the player is close; otherwise the wait starts
// over. Never moves (Approach is never entered).
class EnemyAction_F_Attack : public EnemyAction {
public:
    enum class State { Wait = 0, Approach = 1, Attack = 2 };

    // `param1` replaces STATE_WAIT_TIME (`param2` is not used) unless it is 0.
    EnemyAction_F_Attack(TavrikBattle::Enemy& enemy, float actionTime, float param1, float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;

    std::string Desc() const override { return "F:攻撃"; }
    State GetState() const { return m_State; }
    int StateIndex() const override { return static_cast<int>(m_State); }

protected:
    void UpdateState() override;

private:
    void ChangeState(State state);

    State m_State = State::Wait;
};

}  // namespace TavrikBattle
