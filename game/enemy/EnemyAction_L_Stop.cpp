/*
 * Only forwards the enemy and action time to the base class.
 */
#include "game/enemy/EnemyAction_L_Stop.h"

namespace TavrikBattle {

EnemyAction_L_Stop::EnemyAction_L_Stop(TavrikBattle::Enemy& enemy, float actionTime, float, float)
    : EnemyAction(enemy, actionTime) {}

}  // namespace TavrikBattle
