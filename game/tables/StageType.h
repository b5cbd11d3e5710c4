#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TavrikBattle {

// The arena kinds. The value is the arena's index in StageSetting's StagePrefabSettingList.
// Values are fixed.
enum class StageType {
    BuildingDay = 0,
    BuildingEvening = 1,
    BuildingNight = 2,
    BuildingMidnight = 3,
    ShipDay = 4,
    ShipEvening = 5,
    ShipNight = 6,
    ShipMidnight = 7,
    Building5WallDay = 8,
    Building5WallEvening = 9,
    Building5WallNight = 10,
    Building5WallMidnight = 11,
    Ship5WallDay = 12,
    Ship5WallEvening = 13,
    Ship5WallNight = 14,
    Ship5WallMidnight = 15,
    Training = 16,
    IslandDay = 17,
    IslandEvening = 18,
    IslandNight = 19,
    IslandMidnight = 20,
    SkyIslandDay = 21,
    SkyIslandEvening = 22,
    SkyIslandNight = 23,
    SkyIslandMidnight = 24,
    ColosseumDay = 25,
    ColosseumEvening = 26,
    ColosseumNight = 27,
    ColosseumMidnight = 28,
};

inline constexpr int kStageTypeCount = 29;

// The member name ("ShipMidnight"); a value outside the enumeration gives its number as text.
std::string ToString(StageType type);
// The member of that exact name, if any.
std::optional<StageType> StageTypeFromName(std::string_view name);

}  // namespace TavrikBattle
