/*
 * Builds the attack weight banks from JSON, keeps one shared setting and looks banks up by number.
 */
#include "game/enemy/EnemyAttackSetting.h"

#include "game/tables/SettingJson.h"
#include "game/tables/TableIndex.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

std::shared_ptr<EnemyAttackSetting> EnemyAttackSetting::s_instance;

EnemyAttackSetting* EnemyAttackSetting::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::Load<EnemyAttackSetting>(kResourceName);
        // A failed load is replaced by an empty setting, so callers get a non-null pointer. It is
        // cached too: loading is not tried again until DestroyInstance.
        if (!s_instance) s_instance = std::make_shared<EnemyAttackSetting>();
    }
    return s_instance.get();
}

void EnemyAttackSetting::DestroyInstance() {
    // Pointers obtained from Instance must not be kept across this call.
    s_instance.reset();
}

std::shared_ptr<EnemyAttackSetting> EnemyAttackSetting::FromJson(const engine::Json& json) {
    SettingJson::RequireObject(json, kResourceName);
    auto s = std::make_shared<EnemyAttackSetting>();
    int i = 0;
    for (const auto& b : SettingJson::Array(json, "AttackSettingList", kResourceName)) {
        // Names the entry in error messages by its zero-based position: the third is "[2]".
        const std::string where =
            "EnemyAttackSetting.AttackSettingList[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(b, where);
        EnemyAttackSettingItem item;
        item.Comment = SettingJson::String(b, "Comment", where);
        item.AttackTypeRateList = SettingJson::FloatList(b, "AttackTypeRateList", where);
        s->AttackSettingList.push_back(std::move(item));
    }
    return s;
}

const EnemyAttackSettingItem& EnemyAttackSetting::GetEnemyAttackSetting(int bank) const {
    // Static because a reference to it is returned and must outlive the call.
    static const EnemyAttackSettingItem none{};
    const int i =
        TableIndex::Clamp(bank, AttackSettingList.size(), "EnemyAttackSetting.AttackSettingList");
    return i < 0 ? none : AttackSettingList[i];
}

}  // namespace TavrikBattle
