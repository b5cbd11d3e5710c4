/*
 * Converts arena kinds to their names and back through one table indexed by the enum's number.
 * Writing out a kind is a bounds-checked lookup, and reading a name is a linear search of the same
 * table, so the two directions cannot disagree about a listed kind.
 */
#include "game/tables/StageType.h"

namespace TavrikBattle {

namespace {
// Entry i must name the enumerator whose value is i, so a new kind needs changes to the enum,
// kStageTypeCount and this list together. An extra name fails to compile, but a missing one leaves
// a null pointer at the end that both functions would read.
constexpr const char* kNames[kStageTypeCount] = {"BuildingDay",
                                                 "BuildingEvening",
                                                 "BuildingNight",
                                                 "BuildingMidnight",
                                                 "ShipDay",
                                                 "ShipEvening",
                                                 "ShipNight",
                                                 "ShipMidnight",
                                                 "Building5WallDay",
                                                 "Building5WallEvening",
                                                 "Building5WallNight",
                                                 "Building5WallMidnight",
                                                 "Ship5WallDay",
                                                 "Ship5WallEvening",
                                                 "Ship5WallNight",
                                                 "Ship5WallMidnight",
                                                 "Training",
                                                 "IslandDay",
                                                 "IslandEvening",
                                                 "IslandNight",
                                                 "IslandMidnight",
                                                 "SkyIslandDay",
                                                 "SkyIslandEvening",
                                                 "SkyIslandNight",
                                                 "SkyIslandMidnight",
                                                 "ColosseumDay",
                                                 "ColosseumEvening",
                                                 "ColosseumNight",
                                                 "ColosseumMidnight"};
}  // namespace

std::string ToString(StageType type) {
    // Any int can be cast to StageType, so the range is checked before indexing: 7 gives
    // "ShipMidnight", 29 gives "29".
    const int i = static_cast<int>(type);
    return i >= 0 && i < kStageTypeCount ? kNames[i] : std::to_string(i);
}

// The match is case-sensitive, and the number text that ToString gives for an unlisted value is
// not read back: "29" yields nothing.
std::optional<StageType> StageTypeFromName(std::string_view name) {
    for (int i = 0; i < kStageTypeCount; ++i)
        if (name == kNames[i]) return static_cast<StageType>(i);
    return std::nullopt;
}

}  // namespace TavrikBattle
