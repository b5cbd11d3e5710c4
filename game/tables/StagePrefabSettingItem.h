#pragma once

#include <string>

#include "game/tables/BonusBreakObjectSetting.h"

namespace TavrikBattle {

// One arena of the stage catalogue.
struct StagePrefabSettingItem {
    std::string StagePrefab;  // arena resource name (content/stages/<StagePrefab>.json)
    ::TavrikBattle::BonusBreakObjectSetting BonusBreakObjectSetting;
};

}  // namespace TavrikBattle
