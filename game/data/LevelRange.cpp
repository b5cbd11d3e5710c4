#include "game/data/LevelRange.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/Log.h"

namespace HyperCasualTemplate {

namespace {

std::set<int>& Warned() {
    static std::set<int> warned;
    return warned;
}

}  // namespace

int LevelRange::Held(int level) {
    if (Contains(level)) return level;
    const int held = std::clamp(level, kFirst, kLast);
    // Levels are read many times a frame; one line per bad value says it.
    if (Warned().insert(level).second)
        engine::Log::Warning("Level " + std::to_string(level) + " is outside 1 to " +
                             std::to_string(kLast) + "; level " + std::to_string(held) +
                             " is played");
    return held;
}

void LevelRange::ForgetWarnings() {
    Warned().clear();
}

}  // namespace HyperCasualTemplate
