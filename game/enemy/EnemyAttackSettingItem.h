#pragma once

#include <string>
#include <vector>

namespace TavrikBattle {

// One bank of attack weights: entry i weights the enemy's attack "Attack{i:00}" in percent
// (entry 0 is the weapon attack when the enemy is armed). A bank's weights add up to 100.
struct EnemyAttackSettingItem {
    std::string Comment;
    std::vector<float> AttackTypeRateList;
};

}  // namespace TavrikBattle
