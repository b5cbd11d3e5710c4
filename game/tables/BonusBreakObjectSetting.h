#pragma once

#include <string>

namespace TavrikBattle {

// The bonus objects of one arena: what a beaten enemy smashes through on a bonus level. The
// object templates are model resource names; the stage code gives each its breakable wall.
struct BonusBreakObjectSetting {
    std::string BonusBrwakObjectL;     // model of the objects of the left row
    std::string BonusBrwakObjectR;     // model of the objects of the right row
    std::string BonusBreakObjectIcon;  // icon resource name, shown in the bonus tally
    bool EnableFollowY = false;        // the objects follow the flying enemy's height
    float InitY = 0.0f;                // the height the objects are placed at
};

}  // namespace TavrikBattle
