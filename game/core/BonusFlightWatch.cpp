/*
 * Decides frame by frame, from the height and movement of the enemy's centre, whether its flight
 * is still going on.
 */
#include "game/core/BonusFlightWatch.h"

#include "game/fighters/Player.h"

namespace TavrikBattle {

BonusFlightWatch::BonusFlightWatch(Player* enemy) : m_Enemy(enemy) {}

bool BonusFlightWatch::Flying(float dt) {
    Player* enemy = m_Enemy.Get();
    if (!enemy) return false;
    const engine::Vector3 now = enemy->GetCenterPos();
    if (now.y <= 0.0f) return false;
    if (m_Watched) {
        m_Time += dt;
        // Distance against speed times dt; one moving frame sets the rest count back to 0.
        const bool still = dt > 0.0f && (now - m_Last).Magnitude() < Player::WakeupStillSpeed * dt;
        m_RestTime = still ? m_RestTime + dt : 0.0f;
    }
    m_Watched = true;
    m_Last = now;
    return m_RestTime < RestTime && m_Time < MaxTime;
}

}  // namespace TavrikBattle
