/*
 * Makes the per-level fight entries and turns a level number into its entry, arena template, arena
 * content or wall bonus. Instance() loads the arena list, fills the entries with random values,
 * then lays the list settings over them. Lookups go from level to entry by wrapping, then from the
 * entry's StagePrefabType to an arena by clamping. Arenas are read on first request and kept in
 * two mutable caches under the arena index, which the const lookups fill.
 */
#include "game/tables/StageSetting.h"

#include <algorithm>

#include "game/data/ConfigData.h"
#include "game/tables/CsvList.h"
#include "game/tables/SettingJson.h"
#include "game/tables/SkinSetting.h"
#include "game/tables/StageArena.h"
#include "game/tables/TableIndex.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

using ThirdParty::Config;
using ThirdParty::ConfigData;

std::shared_ptr<StageSetting> StageSetting::s_instance;

namespace {

// Value i of the setting's list sets the field of entry i, for as long as both exist.
template <class Apply>
void ApplyList(std::vector<StageSettingItem>& entries, Config key, Apply apply) {
    auto values = CsvList::ReadInts(key);
    if (!values) return;
    // The shorter list sets the limit: 3 values against 100 entries change levels 1 to 3 and leave
    // the other 97 alone, while 120 values lose their last 20.
    const size_t n = std::min(values->size(), entries.size());
    for (size_t i = 0; i < n; ++i)
        apply(entries[i], (*values)[i]);
}

}  // namespace

StageSetting* StageSetting::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::Load<StageSetting>(kResourceName);
        // An empty catalogue stands in for a failed load, so levels still get entries, arenas
        // become bare floors, and later calls do not load again.
        if (!s_instance) s_instance = std::make_shared<StageSetting>();
        // Has to run first: it clears the list, and FetchRemoteCSV changes existing entries but
        // adds none.
        s_instance->SetRandamValue();
        s_instance->FetchRemoteCSV();
    }
    return s_instance.get();
}

void StageSetting::DestroyInstance() {
    s_instance.reset();
}

std::shared_ptr<StageSetting> StageSetting::FromJson(const engine::Json& json) {
    SettingJson::RequireObject(json, kResourceName);
    auto s = std::make_shared<StageSetting>();
    int i = 0;
    for (const auto& a : SettingJson::Array(json, "StagePrefabSettingList", kResourceName)) {
        const std::string where = "StageSetting.StagePrefabSettingList[" + std::to_string(i) + "]";
        SettingJson::RequireObject(a, where);
        const std::string type = SettingJson::String(a, "Type", where);
        // Position decides the kind, since StagePrefabType is used as the index. Entry 1 marked
        // ShipDay logs a warning and still serves as BuildingEvening.
        if (!type.empty() && type != ToString(static_cast<StageType>(i)))
            engine::Log::Warning(where + " is marked " + type + " but stands where " +
                                 ToString(static_cast<StageType>(i)) + " belongs");
        StagePrefabSettingItem item;
        item.StagePrefab = SettingJson::String(a, "StagePrefab", where);
        const std::string at = where + ".BonusBreakObjectSetting";
        auto it = a.find("BonusBreakObjectSetting");
        if (it != a.end()) {
            const engine::Json& b = *it;
            SettingJson::RequireObject(b, at);
            auto& bonus = item.BonusBreakObjectSetting;
            bonus.BonusBrwakObjectL = SettingJson::String(b, "BonusBrwakObjectL", at);
            bonus.BonusBrwakObjectR = SettingJson::String(b, "BonusBrwakObjectR", at);
            bonus.BonusBreakObjectIcon = SettingJson::String(b, "BonusBreakObjectIcon", at);
            bonus.EnableFollowY = SettingJson::Bool(b, "EnableFollowY", at);
            bonus.InitY = SettingJson::Float(b, "InitY", at);
        }
        s->StagePrefabSettingList.push_back(std::move(item));
        ++i;
    }
    return s;
}

const StageSettingItem& StageSetting::GetStageSetting(int level) const {
    static const StageSettingItem none{};
    if (StageSettingList.empty()) return none;
    const long n = static_cast<long>(StageSettingList.size());
    // Level 101 gives 100 % 100 = 0, the first entry. The remainder keeps the sign of the
    // dividend, so level 0 gives -1, and adding n = 100 makes it 99, the last entry.
    long i = (static_cast<long>(level) - 1) % n;
    if (i < 0) i += n;
    return StageSettingList[static_cast<size_t>(i)];
}

// Shared by GetStagePrefab and GetWallBonusSetting so that both settle on the same arena. With 29
// arenas, type 40 is held at 28; an empty list gives null and index -1.
const StagePrefabSettingItem* StageSetting::ArenaOf(int level, int* index) const {
    const int type = static_cast<int>(GetStageSetting(level).StagePrefabType);
    const int i = TableIndex::Clamp(type, StagePrefabSettingList.size(),
                                    "StageSetting.StagePrefabSettingList (StagePrefabType)");
    if (index) *index = i;
    return i < 0 ? nullptr : &StagePrefabSettingList[i];
}

engine::Prefab StageSetting::GetStagePrefab(int level) const {
    int index = -1;
    const StagePrefabSettingItem* entry = ArenaOf(level, &index);
    // Keyed by the clamped index, not the level, so levels with the same arena share one template.
    auto cached = m_PrefabCache.find(index);
    if (cached != m_PrefabCache.end()) return cached->second;
    engine::Prefab prefab;
    std::shared_ptr<StageArena> arena;
    if (entry && !entry->StagePrefab.empty()) arena = StageArena::Load(entry->StagePrefab);
    // A null is stored too. With the fallback template cached below, a failed arena is not read
    // again until m_PrefabCache is cleared.
    m_ArenaCache[index] = arena;
    if (arena) {
        prefab = arena->MakePrefab();
    } else {
        const std::string name = entry && !entry->StagePrefab.empty()
                                     ? entry->StagePrefab
                                     : "Stage_" + ToString(static_cast<StageType>(index));
        engine::Log::Warning("Arena " + name + " is not available; the level gets a bare floor");
        prefab = StageArena::FallbackPrefab(name);
    }
    m_PrefabCache[index] = prefab;
    return prefab;
}

std::shared_ptr<const StageArena> StageSetting::GetStageArena(int level) const {
    const int type = static_cast<int>(GetStageSetting(level).StagePrefabType);
    // Tests the raw type because ArenaOf would clamp it and warn. Beyond this line the clamped
    // index equals type, so both caches use the same key.
    if (type < 0 || static_cast<size_t>(type) >= StagePrefabSettingList.size()) return nullptr;
    // Called for its side effect of filling m_ArenaCache; the template itself is dropped.
    GetStagePrefab(level);
    auto it = m_ArenaCache.find(type);
    return it == m_ArenaCache.end() ? nullptr : it->second;
}

const BonusBreakObjectSetting& StageSetting::GetWallBonusSetting(int level) const {
    static const BonusBreakObjectSetting none{};
    const StagePrefabSettingItem* entry = ArenaOf(level, nullptr);
    return entry ? entry->BonusBreakObjectSetting : none;
}

StageSettingItem StageSetting::GetRandamStageSetting() const {
    const SkinSetting* skins = SkinSetting::Instance();
    StageSettingItem item;
    // The upper bound is left out of the draw: a list of 5 materials gives 0 to 4, and the 24
    // stage types below give 0 to 23.
    item.EnemyMaterialId =
        engine::Random::Range(0, static_cast<int>(skins->CharacterMaterialList.size()));
    item.EnemyHatId = engine::Random::Range(0, static_cast<int>(skins->HatSkinList.size()));
    item.EnemyWeaponId = engine::Random::Range(0, static_cast<int>(skins->WeaponPrefabList.size()));
    item.StagePrefabType = static_cast<StageType>(engine::Random::Range(0, kRandomStageTypeCount));
    return item;
}

void StageSetting::SetRandamValue() {
    SkinSetting::Instance();
    const int levelMax = ConfigData::GetValue<int>(Config::ParamLevelMax);
    StageSettingList.clear();
    for (int k = 1; k <= kBuiltLevelCount; ++k) {
        StageSettingItem item = GetRandamStageSetting();
        item.EnemyAtkLevel = item.EnemyDefLevel = std::min(k, levelMax);
        StageSettingList.push_back(item);
    }
    // Clearing this cache is enough: the next miss in GetStagePrefab rewrites the m_ArenaCache
    // entry for that index before GetStageArena reads it.
    m_PrefabCache.clear();
}

void StageSetting::FetchRemoteCSV() {
    FetchStageBG_CSV();
    FetchStageEnemyColor_CSV();
    FetchStageEnemySkin_CSV();
    FetchStageEnemyWeapon_CSV();
    FetchStageEnemyAtkLevel_CSV();
    FetchStageEnemyDefLevel_CSV();
}

void StageSetting::FetchStageBG_CSV() {
    // The number is cast without a range check; one outside the arena list is dealt with at
    // lookup, by ArenaOf or GetStageArena.
    ApplyList(StageSettingList, Config::StageBG_CSV,
              [](StageSettingItem& e, int v) { e.StagePrefabType = static_cast<StageType>(v); });
}
void StageSetting::FetchStageEnemyColor_CSV() {
    ApplyList(StageSettingList, Config::StageEnemyColor_CSV,
              [](StageSettingItem& e, int v) { e.EnemyMaterialId = v; });
}
void StageSetting::FetchStageEnemySkin_CSV() {
    ApplyList(StageSettingList, Config::StageEnemySkin_CSV,
              [](StageSettingItem& e, int v) { e.EnemyHatId = v; });
}
void StageSetting::FetchStageEnemyWeapon_CSV() {
    ApplyList(StageSettingList, Config::StageEnemyWeapon_CSV,
              [](StageSettingItem& e, int v) { e.EnemyWeaponId = v; });
}
void StageSetting::FetchStageEnemyAtkLevel_CSV() {
    ApplyList(StageSettingList, Config::StageEnemyAtkLevel_CSV,
              [](StageSettingItem& e, int v) { e.EnemyAtkLevel = v; });
}
// SetRandamValue made attack and defence equal; from here on they can differ.
void StageSetting::FetchStageEnemyDefLevel_CSV() {
    ApplyList(StageSettingList, Config::StageEnemyDefLevel_CSV,
              [](StageSettingItem& e, int v) { e.EnemyDefLevel = v; });
}

std::optional<std::vector<int>> StageSetting::ParceCSV_int(std::string_view csv) {
    return CsvList::ParseInts(csv);
}

std::optional<std::vector<float>> StageSetting::ParceCSV_float(std::string_view csv) {
    return CsvList::ParseFloats(csv);
}

}  // namespace TavrikBattle
