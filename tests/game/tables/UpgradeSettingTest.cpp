/*
 * Checks the per-level lookups of the price and enemy tables: where each table gets its values and
 * what a level outside it returns. A readable list setting wins over the asset's table, an empty
 * one leaves that table in place, and an unreadable one gives way to the setting's built-in list.
 * The lists are read when Instance first builds the tables, so settings and content must be ready
 * before the first lookup, and a later change needs DestroyInstance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>

#include "game/tables/UpgradeSetting.h"
#include "platform/engine/Random.h"
#include "tests/game/tables/TablesFixture.h"

using TavrikBattle::UpgradeSetting;
using ThirdParty::Config;

namespace {

// NoTablesAtAll depends on this being complete: a list setting left out would fill its table from
// the built-in list.
constexpr Config kAllLists[] = {Config::LevelUpPrice_CSV,        Config::EnemyAttackRate_CSV,
                                Config::EnemyAttackTypeBank_CSV, Config::EnemyWeekPoint_CSV,
                                Config::EnemyPosition_CSV,       Config::EnemyMoveWait_CSV,
                                Config::EnemyMovingType_CSV,     Config::EnemyUseShield_CSV};

class UpgradeSettingTest : public TablesFixture {
protected:
    // An asset whose tables are all empty, and every list setting empty.
    void NoTablesAtAll() {
        Content("settings/UpgradeSetting.json", "{}");
        for (Config c : kAllLists)
            Set(c, "");
    }
    // Asks for the instance on each call, so a lookup after DestroyInstance builds the tables
    // again and no reference to the old ones is kept.
    const UpgradeSetting& Tables() { return *UpgradeSetting::Instance(); }
};

TEST_F(UpgradeSettingTest, UpgradePricesAreHeldWithinTheTable) {
    // Levels count from 1. Beyond the table the last price, 1500, stays in force, and level 0 or
    // below pays the first price, 20.
    const struct {
        int level, price;
    } cases[] = {{1, 20},    {2, 50},    {24, 1000}, {29, 1500},
                 {30, 1500}, {40, 1500}, {0, 20},    {-5, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(Tables().GetUpgradePrice(c.level), c.price) << c.level;
}

// Each table with the list "7,8": levels 1 and 2 read the list, level 3 is past its end.
struct PastTheEnd {
    Config list;
    // Returns double so that whole numbers, decimals and flags fit one table of cases; a flag
    // comes out as 1 or 0.
    std::function<double(const UpgradeSetting&, int)> lookup;
    double atLevel2, atLevel3;
};

TEST_F(UpgradeSettingTest, EachTableHasItsOwnRulePastItsEnd) {
    // Prices, attack rates and attack type banks keep their last value, 8, while the other tables
    // here turn to a fixed fallback. For the shield the 8 at level 2 counts as true, hence 1. The
    // weak point table is tested separately, because past its end the result is random.
    const PastTheEnd cases[] = {
        {Config::LevelUpPrice_CSV,
         [](const UpgradeSetting& t, int l) { return t.GetUpgradePrice(l); }, 8, 8},
        {Config::EnemyAttackRate_CSV,
         [](const UpgradeSetting& t, int l) { return t.GetEnemyAttackRate(l); }, 8, 8},
        {Config::EnemyAttackTypeBank_CSV,
         [](const UpgradeSetting& t, int l) { return t.GetEnemyAttackTypeBank(l); }, 8, 8},
        {Config::EnemyPosition_CSV,
         [](const UpgradeSetting& t, int l) { return t.GetEnemyPosition(l); }, 8, 0.7f},
        {Config::EnemyMoveWait_CSV,
         [](const UpgradeSetting& t, int l) { return t.GetEnemyMoveWait(l); }, 8, 0},
        {Config::EnemyMovingType_CSV,
         [](const UpgradeSetting& t, int l) { return t.GetEnemyMovingType(l); }, 8, 1},
        {Config::EnemyUseShield_CSV,
         [](const UpgradeSetting& t, int l) { return t.GetEnemyUseShield(l); }, 1, 0},
    };
    for (const auto& c : cases) {
        Set(c.list, "7,8");
        // The tables built for the previous case would not see the new list.
        UpgradeSetting::DestroyInstance();
        const std::string name = ThirdParty::ToString(c.list);
        EXPECT_DOUBLE_EQ(c.lookup(Tables(), 2), c.atLevel2) << name;
        // The lookup's float is widened to double, so the expected position is written 0.7f; a
        // plain 0.7 is a different double and would not match.
        EXPECT_DOUBLE_EQ(c.lookup(Tables(), 3), c.atLevel3) << name;
        EXPECT_DOUBLE_EQ(c.lookup(Tables(), 1000), c.atLevel3) << name;
    }
}

TEST_F(UpgradeSettingTest, PositionsAndShieldsFollowTheirLists) {
    Set(Config::EnemyPosition_CSV, "1,2");
    Set(Config::EnemyUseShield_CSV, "0,1");
    EXPECT_FLOAT_EQ(Tables().GetEnemyPosition(1), 1.0f);
    EXPECT_FLOAT_EQ(Tables().GetEnemyPosition(2), 2.0f);
    EXPECT_FLOAT_EQ(Tables().GetEnemyPosition(3), 0.7f);
    EXPECT_FALSE(Tables().GetEnemyUseShield(1));
    EXPECT_TRUE(Tables().GetEnemyUseShield(2));
    // The list ends in 1, so false at level 3 is the fallback and not the last value carried on.
    EXPECT_FALSE(Tables().GetEnemyUseShield(3));
}

TEST_F(UpgradeSettingTest, PastTheWeakPointTableEveryCallDrawsAZone) {
    // A fixed seed makes the draws below the same on each run.
    engine::Random::InitState(5);
    EXPECT_EQ(Tables().GetEnemyWeekPoint(100), 0);
    std::set<int> zones;
    // Level 150 is past the table. In 200 draws a zone that can come up is all but certain to do
    // so, so the set shows that the range is exactly 0 to 3.
    for (int i = 0; i < 200; ++i)
        zones.insert(Tables().GetEnemyWeekPoint(150));
    EXPECT_EQ(zones, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(UpgradeSettingTest, EmptyTablesGiveTheFallbacks) {
    NoTablesAtAll();
    engine::LogCapture logs;
    EXPECT_FLOAT_EQ(Tables().GetEnemyAttackRate(3), 2.0f);  // the setting EnemyAttahickRate
    // Takes effect without destroying the instance, because this fallback is read at the time of
    // the call, unlike the lists.
    Set(Config::EnemyAttahickRate, 3.5f);
    EXPECT_FLOAT_EQ(Tables().GetEnemyAttackRate(3), 3.5f);
    EXPECT_EQ(Tables().GetEnemyAttackTypeBank(3), 0);
    EXPECT_EQ(Tables().GetEnemyWeekPoint(3), 0);
    EXPECT_FLOAT_EQ(Tables().GetEnemyPosition(3), 0.7f);
    EXPECT_FLOAT_EQ(Tables().GetEnemyMoveWait(3), 0.0f);
    EXPECT_EQ(Tables().GetEnemyMovingType(3), 1);
    EXPECT_FALSE(Tables().GetEnemyUseShield(3));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
    // nothing can be bought from an empty price table, and it says so once
    EXPECT_EQ(Tables().GetUpgradePrice(1), std::numeric_limits<int>::max());
    EXPECT_EQ(Tables().GetUpgradePrice(2), std::numeric_limits<int>::max());
    // The capture covers the whole test, so the second price lookup added no warning of its own.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

TEST_F(UpgradeSettingTest, AnEmptySettingKeepsTheAssetTable) {
    // The 0 in the middle tells the asset's table apart from a fallback that is the same for each
    // level.
    Content("settings/UpgradeSetting.json", R"({"EnemyUseShieldTable":[1,0,1]})");
    Set(Config::EnemyUseShield_CSV, "");
    EXPECT_TRUE(Tables().GetEnemyUseShield(1));
    EXPECT_FALSE(Tables().GetEnemyUseShield(2));
    EXPECT_TRUE(Tables().GetEnemyUseShield(3));
}

TEST_F(UpgradeSettingTest, ABadListGivesWayToTheBuiltInListWithOneWarning) {
    // The asset says 3.5 for level 1 and the built-in list 0.7, so the lookups below show that a
    // bad list is replaced by the built-in one and not by the asset's table.
    Content("settings/UpgradeSetting.json", R"({"EnemyPositionTable":[3.5,4.2]})");
    Set(Config::EnemyPosition_CSV, "1,two");
    engine::LogCapture logs;
    EXPECT_FLOAT_EQ(Tables().GetEnemyPosition(1), 0.7f);
    EXPECT_FLOAT_EQ(Tables().GetEnemyPosition(4), 2.8f);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Setting EnemyPosition_CSV: piece 2 (\"two\") is not a number; its "
                              "built-in list is used instead"));
}

// A negative price would pay the buyer: it is turned away like any bad piece.
TEST_F(UpgradeSettingTest, NoPriceIsNegative) {
    Set(Config::LevelUpPrice_CSV, "-1000");
    EXPECT_EQ(Tables().GetUpgradePrice(1), 20);
    EXPECT_EQ(Tables().GetUpgradePrice(29), 1500);
    // A setting with a negative price gives way to the built-in list, but an asset with one is
    // refused with an exception.
    EXPECT_THROW(UpgradeSetting::FromJson(engine::Json::parse(R"({"UpgradeCoinTable":[20,-5]})")),
                 std::runtime_error);
}

TEST_F(UpgradeSettingTest, SettingsAreReadOnceUntilDestroyed) {
    EXPECT_EQ(Tables().GetUpgradePrice(1), 20);
    Set(Config::LevelUpPrice_CSV, "5");
    // Still the old price, since the list was read when the tables were built.
    EXPECT_EQ(Tables().GetUpgradePrice(1), 20);
    UpgradeSetting::DestroyInstance();
    EXPECT_EQ(Tables().GetUpgradePrice(1), 5);
}

TEST_F(UpgradeSettingTest, AMalformedAssetIsReportedAndTheSettingsStillApply) {
    Content("settings/UpgradeSetting.json", R"({"UpgradeCoinTable":"20,50"})");
    // Opened before the first lookup, because that is when the asset is loaded and the warning is
    // given.
    engine::LogCapture logs;
    EXPECT_EQ(Tables().GetUpgradePrice(2), 50);  // from LevelUpPrice_CSV
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Warning,
                      "Resource UpgradeSetting could not be read: UpgradeSetting.UpgradeCoinTable: "
                      "expected a list"));
}

}  // namespace
