#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

class Player;

// Watches the enemy launched on a won bonus level until its flight is over: its centre has
// fallen to the stage's height or below (y <= 0). An enemy that died lying on the floor's edge
// never falls, so lying still for RestTime also ends the flight, and no flight outlasts
// MaxTime. The match controller's bonus demo and the HUD's result both wait on a watch of
// their own; fed the same frames, the two end in the same one.
class BonusFlightWatch {
public:
    static constexpr float RestTime = 1.0f;
    static constexpr float MaxTime = 30.0f;

    explicit BonusFlightWatch(Player* enemy);

    // Once a frame, `dt` the frame's scaled seconds (the first call at the start, with any
    // dt): true while the enemy is still up. A destroyed enemy has come down.
    bool Flying(float dt);
    float Time() const { return m_Time; }

private:
    engine::Ref<Player> m_Enemy;
    engine::Vector3 m_Last;
    bool m_Watched = false;
    float m_RestTime = 0.0f;
    float m_Time = 0.0f;
};

}  // namespace TavrikBattle
