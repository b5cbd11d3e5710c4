#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/enemy/EnemyActionSettingItem.h"

namespace TavrikBattle {

// The enemy behaviour table: for each level, which action patterns the enemy draws from. It is
// the JSON document held in the setting EnemyActionSetting, so it can be replaced remotely:
//   {"SettingList":[{"level":1,"short1_pat":"N","short1_rate":50,"short1_time":3,
//                    "short1_param1":1,"short1_param2":15, ... ,"long2_param2":20}, ...]}
// Every entry member is optional (a missing one keeps the value of a new entry); members the
// table does not know are ignored. Built on first use and kept for the life of the process: a
// later change of the setting shows only after DestroyInstance.
class EnemyActionSetting {
public:
    std::vector<EnemyActionSettingItem> SettingList;

    // The built-in document, also the setting's default: levels 1 to 100.
    static const std::string s_defaultEnemyActionSettingJson;

    // A new table holds one entry of the fallback values.
    EnemyActionSetting();

    // The cached table, built with FetchRemoteConfig on first use.
    static EnemyActionSetting* Instance();
    static void DestroyInstance();
    // The table of the setting's document; the built-in document when the setting is empty, or
    // (with one warning naming the setting and the fault) when it is not valid JSON.
    static std::unique_ptr<EnemyActionSetting> FetchRemoteConfig();
    // The table of a document; nothing when it is not valid JSON (`error` then says where).
    // A document without "SettingList" gives a table without entries. A member of the wrong
    // kind keeps its fallback value, with one warning for the whole document.
    static std::unique_ptr<EnemyActionSetting> Parse(std::string_view json,
                                                     std::string* error = nullptr);

    // The first entry of SettingList for that level; a new entry (fallback values) when none.
    EnemyActionSettingItem GetEnemyActionSetting(int level) const;

private:
    static std::unique_ptr<EnemyActionSetting> s_instance;
};

}  // namespace TavrikBattle
