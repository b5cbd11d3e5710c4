/*
 * Turns any index into one that is valid for a list of the given size, logging a warning whenever
 * it has to change it.
 */
#include "game/tables/TableIndex.h"

#include <string>

#include "platform/engine/Log.h"

namespace TavrikBattle {

int TableIndex::Clamp(int index, size_t count, std::string_view listName) {
    if (count == 0) {
        engine::Log::Warning(std::string(listName) + " is empty; index " + std::to_string(index) +
                             " has nothing to refer to");
        // Callers must test for -1 before indexing.
        return -1;
    }
    const int last = static_cast<int>(count) - 1;
    if (index >= 0 && index <= last) return index;
    // With three entries, -2 becomes 0 and 7 becomes 2.
    const int held = index < 0 ? 0 : last;
    engine::Log::Warning(std::string(listName) + ": index " + std::to_string(index) +
                         " is outside the list of " + std::to_string(count) + "; using " +
                         std::to_string(held));
    return held;
}

}  // namespace TavrikBattle
