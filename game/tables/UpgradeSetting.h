#pragma once

#include <vector>

namespace TavrikBattle {

// The per-level tuning tables read from the comma-separated settings.
class UpgradeSetting {
public:
    static UpgradeSetting* Instance();
    static void DestroyInstance();

    // The x at which the enemy starts a level (0.7 past the end of the table).
    float GetEnemyPosition(int level) const;
    // The price of raising an attack or defence level from `level` to the next.
    int GetUpgradePrice(int level) const;

private:
    static UpgradeSetting* s_instance;
    std::vector<float> m_EnemyPosition;
    std::vector<int> m_LevelUpPrice;
};

}  // namespace TavrikBattle
