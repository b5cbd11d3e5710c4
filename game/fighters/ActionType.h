#pragma once

#include <cstdint>

namespace GameLib {

// What a fighter can be asked to play; the action player turns it into an animation state.
enum class ActionType : int32_t {
    None = 0,
    Idle = 1,
    Run = 2,
    Attack = 3,
    Attack_Head = 4,
    Attack_HandL = 5,
    Attack_HandR = 6,
    Attack_FootL = 7,
    Attack_FootR = 8,
    ExAttack = 9,
    Damage = 10,
    DamageHigh = 11,
    DamageMiddle = 12,
    DamageLow = 13,
    Dead = 14,
    Dive = 15,
    Down = 16,
    Wakeup = 17,
    Sleep = 18,
    Tired = 19,
};

// The member name ("Attack_HandL"), or "?" for a value outside the enumeration.
constexpr const char* ToString(ActionType action) {
    constexpr const char* kNames[] = {
        "None",         "Idle",         "Run",          "Attack",       "Attack_Head",
        "Attack_HandL", "Attack_HandR", "Attack_FootL", "Attack_FootR", "ExAttack",
        "Damage",       "DamageHigh",   "DamageMiddle", "DamageLow",    "Dead",
        "Dive",         "Down",         "Wakeup",       "Sleep",        "Tired"};
    const auto i = static_cast<int32_t>(action);
    return i >= 0 && i < static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[i] : "?";
}

}  // namespace GameLib
