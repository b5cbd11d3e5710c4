#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

// Back off: hops away whenever it is ready and the player comes close.
class EnemyAction_G_Back : public EnemyAction {
public:
    enum class State { Wait = 0, Back = 1 };

    // `param1` replaces STATE_WAIT_TIME and `param2` MOVE_SPEED unless it is 0.
    EnemyAction_G_Back(TavrikBattle::Enemy& enemy, float actionTime, float param1, float param2);

    float STATE_WAIT_TIME = DEFAULT_STATE_WAIT_TIME;
    float MOVE_SPEED = 10.0f;

    std::string Desc() const override { return "G:後退"; }
    State GetState() const { return m_State; }
    int StateIndex() const override { return static_cast<int>(m_State); }

protected:
    void UpdateState() override;

private:
    void ChangeState(State state);

    State m_State = State::Wait;
};

}  // namespace TavrikBattle
