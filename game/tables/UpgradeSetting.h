#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"

namespace TavrikBattle {

// The per-level numbers that are not part of a stage's look: upgrade prices and the enemy's
// attack bank, weak point, start x and shield, plus three tables offered for tuning that the
// game does not read. Each table starts as the list in the asset and is replaced as a whole by
// its _CSV setting when that is not empty (read once, when the asset is first used); a
// setting that cannot be read (a piece that is not a number, a negative price) gives way to its
// built-in list, with a warning. Each lookup takes a level number from 1 and has its own rule
// past the end of its table.
//
// content/settings/UpgradeSetting.json: one list of numbers per table, level 1 first; a table
// left out is empty. A negative price is an error of the asset.
//   { "UpgradeCoinTable": [20, 50, ...],      "EnemyAttackRateTable": [0, 0.5, ...],
//     "EnemyAttackTypeBankTable": [4, ...],   "EnemyWeekPointTable": [0, ...],
//     "EnemyPositionTable": [0.7, ...],       "EnemyMoveWaitTable": [2, ...],
//     "EnemyMovingTypeTable": [1, ...],       "EnemyUseShieldTable": [0, 1, ...] }
class UpgradeSetting {
public:
    static constexpr const char* kResourceName = "UpgradeSetting";
    static constexpr float kDefaultEnemyPosition = 0.7f;
    static constexpr int kDefaultMovingType = 1;
    static constexpr int kRandomWeekPointZones = 4;

    std::vector<int> UpgradeCoinTable;          // LevelUpPrice_CSV
    std::vector<float> EnemyAttackRateTable;    // EnemyAttackRate_CSV
    std::vector<int> EnemyAttackTypeBankTable;  // EnemyAttackTypeBank_CSV
    std::vector<int> EnemyWeekPointTable;       // EnemyWeekPoint_CSV
    std::vector<float> EnemyPositionTable;      // EnemyPosition_CSV
    std::vector<float> EnemyMoveWaitTable;      // EnemyMoveWait_CSV
    std::vector<int> EnemyMovingTypeTable;      // EnemyMovingType_CSV
    std::vector<int> EnemyUseShieldTable;       // EnemyUseShield_CSV

    // The cached tables: on first use (or after DestroyInstance) the asset is loaded and the
    // eight settings applied, in the order of the fields above.
    static UpgradeSetting* Instance();
    static void DestroyInstance();
    static std::shared_ptr<UpgradeSetting> FromJson(const engine::Json& json);

    void FetchLevelUpPrice_CSV();
    void FetchEnemyAttackRate_CSV();
    void FetchEnemyAttackTypeBank_CSV();
    void FetchEnemyWeekPoint_CSV();
    void FetchEnemyPosition_CSV();
    void FetchEnemyMoveWait_CSV();
    void FetchEnemyMovingType_CSV();
    void FetchEnemyUseShield_CSV();

    // The list rule of the _CSV settings (CsvList): nothing when a piece is not a number.
    static std::optional<std::vector<int>> ParceCSV_int(std::string_view csv);
    static std::optional<std::vector<float>> ParceCSV_float(std::string_view csv);

    // The price of raising an attack or defence level from `nowLevel` to the next: entry
    // nowLevel - 1, held within the table. An empty table cannot sell anything: the price is
    // then the largest int, with one warning.
    int GetUpgradePrice(int nowLevel) const;
    // Held within the table; the setting EnemyAttahickRate when it is empty.
    float GetEnemyAttackRate(int nowLevel) const;
    // Held within the table; 0 when it is empty.
    int GetEnemyAttackTypeBank(int nowLevel) const;
    // Entry nowLevel - 1; past the end a random zone in [0, 4), drawn at every call; 0 when
    // the table is empty.
    int GetEnemyWeekPoint(int nowLevel) const;
    // The x at which the enemy starts: entry nowLevel - 1; 0.7 past the end (or when empty).
    float GetEnemyPosition(int nowLevel) const;
    // Entry nowLevel - 1; 0 past the end.
    float GetEnemyMoveWait(int nowLevel) const;
    // Entry nowLevel - 1; 1 past the end.
    int GetEnemyMovingType(int nowLevel) const;
    // Whether entry nowLevel - 1 is not 0; false past the end.
    bool GetEnemyUseShield(int nowLevel) const;

private:
    static std::shared_ptr<UpgradeSetting> s_instance;
    mutable bool m_WarnedNoPrices = false;
};

}  // namespace TavrikBattle
