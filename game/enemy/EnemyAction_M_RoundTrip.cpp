/*
 * Alternates hops towards and away from the player, returning to Wait after each one. The
 * direction is remembered in m_Approach, since Wait itself does not tell which hop came before.
 */
#include "game/enemy/EnemyAction_M_RoundTrip.h"

namespace TavrikBattle {

EnemyAction_M_RoundTrip::EnemyAction_M_RoundTrip(TavrikBattle::Enemy& enemy, float actionTime,
                                                 float param1, float param2)
    : EnemyActionStateMachine(enemy, actionTime) {
    STATE_WAIT_TIME = ParamOr(param1, STATE_WAIT_TIME);
    MOVE_SPEED = ParamOr(param2, MOVE_SPEED);
}

void EnemyAction_M_RoundTrip::UpdateState() {
    switch (m_State) {
        case State::Wait:
            // The flag starts false, so the first hop is Approach; that sets it true, the next is
            // Back, and so on.
            if (IsReady(STATE_WAIT_TIME)) ChangeState(m_Approach ? State::Back : State::Approach);
            break;
        case State::Approach:
            m_Approach = true;
            PushToward(MOVE_SPEED, HOP_HEIGHT);
            ChangeState(State::Wait);
            break;
        case State::Back:
            m_Approach = false;
            PushAway(MOVE_SPEED);
            ChangeState(State::Wait);
            break;
    }
}

}  // namespace TavrikBattle
