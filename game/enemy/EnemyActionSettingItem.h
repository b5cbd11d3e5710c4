#pragma once

#include <string>

namespace TavrikBattle {

// One level's entry of the enemy behaviour table: two candidate patterns for short range and
// two for long range, each with its chance, how long it runs and its two timing parameters.
// The values below are those of a new entry and what a member missing from the document keeps.
struct EnemyActionSettingItem {
    int level = 0;  // the level the entry serves, from 1

    std::string short1_pat = "A";  // pattern letter
    int short1_rate = 50;          // chance, in whole percent
    float short1_time = 10;        // seconds the pattern runs
    float short1_param1 = 0;       // wait before each move, seconds (0: the pattern's default)
    float short1_param2 = 0;       // move or jump force (0: the pattern's default)

    std::string short2_pat = "B";
    int short2_rate = 50;
    float short2_time = 10;
    float short2_param1 = 0;
    float short2_param2 = 0;

    std::string long1_pat = "A";
    int long1_rate = 50;
    float long1_time = 3;
    float long1_param1 = 0;
    float long1_param2 = 0;

    std::string long2_pat = "B";
    int long2_rate = 50;
    float long2_time = 3;
    float long2_param1 = 0;
    float long2_param2 = 0;
};

}  // namespace TavrikBattle
