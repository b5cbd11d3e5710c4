#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/StagePrefabSettingItem.h"
#include "game/tables/StageSettingItem.h"
#include "game/tables/StageType.h"
#include "platform/engine/Json.h"
#include "platform/engine/Prefab.h"

namespace TavrikBattle {

class StageArena;

// The stage catalogue: for any level, the arena and the enemy's looks and strength, and the
// arenas themselves with their bonus objects. The per-level entries are made on first use: 100
// random entries, then overwritten level by level from the six _CSV settings, so the level
// sequence is designed (and re-designed remotely) through those settings. Levels past the
// last entry wrap round: level 101 is fought like level 1.
//
// content/settings/StageSetting.json: one arena per StageType, in enumeration order.
//   { "StagePrefabSettingList": [
//       { "Type": "BuildingDay",                      optional, checked against the position
//         "StagePrefab": "Stage_BuildingDay",         arena resource name (StageArena)
//         "BonusBreakObjectSetting": { "BonusBrwakObjectL": "Bonus_GlassPane",
//                                      "BonusBrwakObjectR": "Bonus_GlassPane",
//                                      "BonusBreakObjectIcon": "Icon_Bonus_GlassPane",
//                                      "EnableFollowY": false, "InitY": 0.0 } }, ... ] }
class StageSetting {
public:
    using StageType = TavrikBattle::StageType;
    static constexpr const char* kResourceName = "StageSetting";
    static constexpr int kBuiltLevelCount = 100;
    // Random arenas are drawn from BuildingDay … SkyIslandNight.
    static constexpr int kRandomStageTypeCount = 24;

    std::vector<StageSettingItem> StageSettingList;
    std::vector<StagePrefabSettingItem> StagePrefabSettingList;

    // The cached catalogue. On first use (or after DestroyInstance) the asset is loaded and
    // the entries built: SetRandamValue, then FetchRemoteCSV.
    static StageSetting* Instance();
    static void DestroyInstance();
    // The arenas of the asset; the per-level entries are not read from it.
    static std::shared_ptr<StageSetting> FromJson(const engine::Json& json);

    // Entry (level - 1) mod n of the n entries.
    const StageSettingItem& GetStageSetting(int level) const;
    // The arena template of the level's StagePrefabType (held within the arena list, with a
    // warning, when outside it). An arena whose content cannot be read gets a bare floor.
    engine::Prefab GetStagePrefab(int level) const;
    // The arena content behind that template, read as GetStagePrefab reads it; none for a
    // level whose StagePrefabType is outside the arena list (asked quietly: GetStagePrefab
    // gives the warning) or whose arena cannot be read.
    std::shared_ptr<const StageArena> GetStageArena(int level) const;
    // The bonus objects of that same arena.
    const BonusBreakObjectSetting& GetWallBonusSetting(int level) const;

    // 100 random entries: looks below the lengths of the skin catalogue's enemy lists, arenas
    // in BuildingDay … SkyIslandNight, attack = defence = min(level, ParamLevelMax).
    void SetRandamValue();
    // One entry of random looks and arena (levels left at 0).
    StageSettingItem GetRandamStageSetting() const;

    // The six list settings, in this order. An empty setting leaves the entries; value i sets
    // entry i while both exist. A setting that cannot be read (a piece that is not a number,
    // or a level out of range) gives way to its built-in list, with a warning.
    void FetchRemoteCSV();
    void FetchStageBG_CSV();
    void FetchStageEnemyColor_CSV();
    void FetchStageEnemySkin_CSV();
    void FetchStageEnemyWeapon_CSV();
    void FetchStageEnemyAtkLevel_CSV();
    void FetchStageEnemyDefLevel_CSV();

    // The list rule of the _CSV settings (CsvList): nothing when a piece is not a number.
    static std::optional<std::vector<int>> ParceCSV_int(std::string_view csv);
    static std::optional<std::vector<float>> ParceCSV_float(std::string_view csv);

private:
    const StagePrefabSettingItem* ArenaOf(int level, int* index) const;

    static std::shared_ptr<StageSetting> s_instance;
    mutable std::map<int, engine::Prefab> m_PrefabCache;
    mutable std::map<int, std::shared_ptr<const StageArena>> m_ArenaCache;
};

}  // namespace TavrikBattle
