/*
 * Keeps eight tables of per-level numbers and answers lookups by level. Instance() loads them from
 * the asset, lets the list settings replace whole tables, and caches the result. Lookups then
 * follow one of two rules: Held clamps the level into the table, so the last entry serves all
 * higher levels, while Entry returns null outside the table and the caller supplies a default.
 */
#include "game/tables/UpgradeSetting.h"

#include <algorithm>
#include <limits>

#include "game/data/ConfigData.h"
#include "game/tables/CsvList.h"
#include "game/tables/SettingJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

using ThirdParty::Config;
using ThirdParty::ConfigData;

std::shared_ptr<UpgradeSetting> UpgradeSetting::s_instance;

namespace {

// Entry nowLevel - 1 held within [0, n - 1]; the table must not be empty.
template <class T>
T Held(const std::vector<T>& table, int nowLevel) {
    // With 3 entries, level 5 gives 4 and is held at 2; level 0 gives -1 and is held at 0. An
    // empty table would put the upper bound at -1, below the lower one, which std::clamp does not
    // allow, so callers test for that first.
    const long last = static_cast<long>(table.size()) - 1;
    return table[std::clamp(static_cast<long>(nowLevel) - 1, 0L, last)];
}

// Entry nowLevel - 1, or nothing when that is outside the table.
template <class T>
const T* Entry(const std::vector<T>& table, int nowLevel) {
    // Signed arithmetic makes level 0 come out as -1 instead of a huge index. With 3 entries,
    // level 3 reads index 2 and level 4 gives null.
    const long i = static_cast<long>(nowLevel) - 1;
    return i >= 0 && i < static_cast<long>(table.size()) ? &table[i] : nullptr;
}

template <class T>
void Replace(std::vector<T>& table, std::optional<std::vector<T>> values) {
    // Nothing is merged: 3 prices set over an asset list of 50 leave a table of 3, and level 4
    // then costs the third price.
    if (values) table = std::move(*values);
}

}  // namespace

UpgradeSetting* UpgradeSetting::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::Load<UpgradeSetting>(kResourceName);
        // Without the asset the tables start empty; settings can still fill them, and the rest
        // answer with their defaults.
        if (!s_instance) s_instance = std::make_shared<UpgradeSetting>();
        s_instance->FetchLevelUpPrice_CSV();
        s_instance->FetchEnemyAttackRate_CSV();
        s_instance->FetchEnemyAttackTypeBank_CSV();
        s_instance->FetchEnemyWeekPoint_CSV();
        s_instance->FetchEnemyPosition_CSV();
        s_instance->FetchEnemyMoveWait_CSV();
        s_instance->FetchEnemyMovingType_CSV();
        s_instance->FetchEnemyUseShield_CSV();
    }
    return s_instance.get();
}

void UpgradeSetting::DestroyInstance() {
    s_instance.reset();
}

std::shared_ptr<UpgradeSetting> UpgradeSetting::FromJson(const engine::Json& json) {
    SettingJson::RequireObject(json, kResourceName);
    auto s = std::make_shared<UpgradeSetting>();
    s->UpgradeCoinTable = SettingJson::IntList(json, "UpgradeCoinTable", kResourceName);
    // Checks the asset's own list, before any setting replaces it. A price of 0 passes, -1 does
    // not.
    for (int price : s->UpgradeCoinTable)
        if (price < 0) SettingJson::Fail(kResourceName, "UpgradeCoinTable", "prices of 0 or more");
    s->EnemyAttackRateTable = SettingJson::FloatList(json, "EnemyAttackRateTable", kResourceName);
    s->EnemyAttackTypeBankTable =
        SettingJson::IntList(json, "EnemyAttackTypeBankTable", kResourceName);
    s->EnemyWeekPointTable = SettingJson::IntList(json, "EnemyWeekPointTable", kResourceName);
    s->EnemyPositionTable = SettingJson::FloatList(json, "EnemyPositionTable", kResourceName);
    s->EnemyMoveWaitTable = SettingJson::FloatList(json, "EnemyMoveWaitTable", kResourceName);
    s->EnemyMovingTypeTable = SettingJson::IntList(json, "EnemyMovingTypeTable", kResourceName);
    s->EnemyUseShieldTable = SettingJson::IntList(json, "EnemyUseShieldTable", kResourceName);
    return s;
}

void UpgradeSetting::FetchLevelUpPrice_CSV() {
    Replace(UpgradeCoinTable, CsvList::ReadInts(Config::LevelUpPrice_CSV));
}
void UpgradeSetting::FetchEnemyAttackRate_CSV() {
    Replace(EnemyAttackRateTable, CsvList::ReadFloats(Config::EnemyAttackRate_CSV));
}
void UpgradeSetting::FetchEnemyAttackTypeBank_CSV() {
    Replace(EnemyAttackTypeBankTable, CsvList::ReadInts(Config::EnemyAttackTypeBank_CSV));
}
void UpgradeSetting::FetchEnemyWeekPoint_CSV() {
    Replace(EnemyWeekPointTable, CsvList::ReadInts(Config::EnemyWeekPoint_CSV));
}
void UpgradeSetting::FetchEnemyPosition_CSV() {
    Replace(EnemyPositionTable, CsvList::ReadFloats(Config::EnemyPosition_CSV));
}
void UpgradeSetting::FetchEnemyMoveWait_CSV() {
    Replace(EnemyMoveWaitTable, CsvList::ReadFloats(Config::EnemyMoveWait_CSV));
}
void UpgradeSetting::FetchEnemyMovingType_CSV() {
    Replace(EnemyMovingTypeTable, CsvList::ReadInts(Config::EnemyMovingType_CSV));
}
void UpgradeSetting::FetchEnemyUseShield_CSV() {
    Replace(EnemyUseShieldTable, CsvList::ReadInts(Config::EnemyUseShield_CSV));
}

std::optional<std::vector<int>> UpgradeSetting::ParceCSV_int(std::string_view csv) {
    return CsvList::ParseInts(csv);
}

std::optional<std::vector<float>> UpgradeSetting::ParceCSV_float(std::string_view csv) {
    return CsvList::ParseFloats(csv);
}

int UpgradeSetting::GetUpgradePrice(int nowLevel) const {
    if (UpgradeCoinTable.empty()) {
        if (!m_WarnedNoPrices)
            engine::Log::Warning(
                "UpgradeSetting: the price table is empty; upgrades cannot be bought");
        m_WarnedNoPrices = true;
        // Callers must not add to this price, as the sum would overflow an int.
        return std::numeric_limits<int>::max();
    }
    return Held(UpgradeCoinTable, nowLevel);
}

float UpgradeSetting::GetEnemyAttackRate(int nowLevel) const {
    if (EnemyAttackRateTable.empty()) return ConfigData::GetValue<float>(Config::EnemyAttahickRate);
    return Held(EnemyAttackRateTable, nowLevel);
}

int UpgradeSetting::GetEnemyAttackTypeBank(int nowLevel) const {
    return EnemyAttackTypeBankTable.empty() ? 0 : Held(EnemyAttackTypeBankTable, nowLevel);
}

int UpgradeSetting::GetEnemyWeekPoint(int nowLevel) const {
    // Has to precede the size test: against an empty table level 1 already exceeds 0 and would
    // draw a random zone.
    if (EnemyWeekPointTable.empty()) return 0;
    // With 10 entries, level 10 still reads the table and level 11 draws 0 to 3. Repeated calls
    // may differ, so a caller that needs one steady zone must keep the result.
    if (nowLevel > static_cast<int>(EnemyWeekPointTable.size()))
        return engine::Random::Range(0, kRandomWeekPointZones);
    const int* v = Entry(EnemyWeekPointTable, nowLevel);
    return v ? *v : 0;
}

float UpgradeSetting::GetEnemyPosition(int nowLevel) const {
    // Entry treats both ends alike, so level 0 also gets the default.
    const float* v = Entry(EnemyPositionTable, nowLevel);
    return v ? *v : kDefaultEnemyPosition;
}

float UpgradeSetting::GetEnemyMoveWait(int nowLevel) const {
    const float* v = Entry(EnemyMoveWaitTable, nowLevel);
    return v ? *v : 0.0f;
}

int UpgradeSetting::GetEnemyMovingType(int nowLevel) const {
    const int* v = Entry(EnemyMovingTypeTable, nowLevel);
    return v ? *v : kDefaultMovingType;
}

bool UpgradeSetting::GetEnemyUseShield(int nowLevel) const {
    const int* v = Entry(EnemyUseShieldTable, nowLevel);
    // The null test guards the read; a negative number also counts as a shield.
    return v && *v != 0;
}

}  // namespace TavrikBattle
