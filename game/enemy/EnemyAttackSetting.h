#pragma once

#include <memory>
#include <vector>

#include "game/enemy/EnemyAttackSettingItem.h"
#include "platform/engine/Json.h"

namespace TavrikBattle {

// The enemy's attack weights in banks; the level tuning tables say which bank a level uses.
//
// content/settings/EnemyAttackSetting.json:
//   { "AttackSettingList": [ {"Comment": "...",
//                             "AttackTypeRateList": [20, 10, 10, 8, 8, 8, 8, 8, 8, 6, 6]},
//                            ... ] }                       one bank per entry, from bank 0
// Each list has one weight per attack animation "Attack00" … "Attack10".
class EnemyAttackSetting {
public:
    static constexpr const char* kResourceName = "EnemyAttackSetting";
    static constexpr int kAttackCount = 11;

    std::vector<EnemyAttackSettingItem> AttackSettingList;

    static EnemyAttackSetting* Instance();
    // Forgets the cached asset (tools and tests).
    static void DestroyInstance();
    static std::shared_ptr<EnemyAttackSetting> FromJson(const engine::Json& json);

    // Entry `bank` of AttackSettingList, held within the list (with a warning) when outside it;
    // a bank without weights when the list is empty.
    const EnemyAttackSettingItem& GetEnemyAttackSetting(int bank) const;

private:
    static std::shared_ptr<EnemyAttackSetting> s_instance;
};

}  // namespace TavrikBattle
