#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

// Back-off feint: hops away when the player comes close, and a second later hops back in.
class EnemyAction_H_BackFeint : public EnemyAction {
public:
    enum class State { Wait = 0, Back = 1, BackWait = 2, Approach = 3 };
    // The pause between the hop away and the hop back, seconds.
    static constexpr float STATE_BACK_WAIT_TIME = 1.0f;

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_H_BackFeint(TavrikBattle::Enemy& enemy, float actionTime, float param1,
                            float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "H:後退フェイント"; }
    State GetState() const { return m_State; }
    int StateIndex() const override { return static_cast<int>(m_State); }

protected:
    void UpdateState() override;

private:
    void ChangeState(State state);

    State m_State = State::Wait;
};

}  // namespace TavrikBattle
