#pragma once

#include <cstddef>
#include <string_view>

namespace TavrikBattle {

// Indexes into designer-authored lists (materials, hats, weapons, arenas, banks). An index
// outside the list is held within it, with a warning naming the list, so a bad setting never
// takes the game down.
class TableIndex {
public:
    // `index` held within [0, count - 1]; -1 (with a warning) when the list is empty.
    static int Clamp(int index, size_t count, std::string_view listName);
};

}  // namespace TavrikBattle
