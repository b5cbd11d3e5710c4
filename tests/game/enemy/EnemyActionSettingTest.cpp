/*
 * Checks how the enemy action table is built from a setting's text and the attack banks from a
 * JSON asset, and what callers get when a level, a member or the whole source is missing. Both are
 * reached through Instance(). The action table is built on first use and then kept, so a test has
 * to place its setting before the first lookup, or destroy the instance to have a later change
 * read.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/enemy/EnemyActionSetting.h"
#include "game/enemy/EnemyAttackSetting.h"
#include "tests/game/tables/TablesFixture.h"

using TavrikBattle::EnemyActionSetting;
using TavrikBattle::EnemyActionSettingItem;
using TavrikBattle::EnemyAttackSetting;
using ThirdParty::Config;

namespace {

class EnemyActionSettingTest : public TablesFixture {
protected:
    // The first call in a test builds the table, so any Set() for it must come before. The entry
    // is returned by value and stays valid after the instance is destroyed.
    EnemyActionSettingItem At(int level) {
        return EnemyActionSetting::Instance()->GetEnemyActionSetting(level);
    }
    // Expects the entry given to a level that has none. Its own level is 0, not the one asked for,
    // so a caller can tell it apart; the level argument only labels failures. The short slots wait
    // 10 and the long ones 3.
    void ExpectFallback(const EnemyActionSettingItem& e, int level) {
        EXPECT_EQ(e.level, 0) << level;
        EXPECT_EQ(e.short1_pat, "A") << level;
        EXPECT_EQ(e.short2_pat, "B") << level;
        EXPECT_EQ(e.long1_pat, "A") << level;
        EXPECT_EQ(e.long2_pat, "B") << level;
        EXPECT_FLOAT_EQ(e.short1_time, 10) << level;
        EXPECT_FLOAT_EQ(e.short2_time, 10) << level;
        EXPECT_FLOAT_EQ(e.long1_time, 3) << level;
        EXPECT_FLOAT_EQ(e.long2_time, 3) << level;
        EXPECT_EQ(e.short1_rate, 50) << level;
        EXPECT_FLOAT_EQ(e.short1_param1, 0) << level;
        EXPECT_FLOAT_EQ(e.long2_param2, 0) << level;
    }
};

TEST_F(EnemyActionSettingTest, TheBuiltInTableApproachesFirstThenAttacks) {
    const EnemyActionSettingItem one = At(1);
    EXPECT_EQ(one.level, 1);
    for (const auto* pat : {&one.short1_pat, &one.short2_pat, &one.long1_pat, &one.long2_pat})
        EXPECT_EQ(*pat, "N");
    EXPECT_FLOAT_EQ(one.short1_param1, 1);
    EXPECT_FLOAT_EQ(one.short1_param2, 15);
    EXPECT_FLOAT_EQ(one.short2_param1, 1.5f);
    EXPECT_FLOAT_EQ(one.long2_param2, 20);
    EXPECT_FLOAT_EQ(one.long1_time, 3);
    // The first level after the special one, one from the middle, and the last.
    for (int level : {2, 57, 100}) {
        const EnemyActionSettingItem e = At(level);
        EXPECT_EQ(e.level, level);
        EXPECT_EQ(e.short1_pat, "A");
        EXPECT_EQ(e.long2_pat, "A");
    }
    // One past the end of the table: the last entry is not reused for higher levels.
    ExpectFallback(At(101), 101);
}

TEST_F(EnemyActionSettingTest, LevelsWithoutAnEntryGetTheFallbackAndTheFirstEntryWins) {
    // Level 2 appears twice to show that the earlier entry wins, and it carries an unknown member,
    // which is skipped. Level 3 sets a single member.
    Set(Config::EnemyActionSetting, R"({"SettingList":[
        {"level":1,"short1_pat":"J"},
        {"level":2,"short1_pat":"C","short1_rate":70,"unknown":[1,2]},
        {"level":2,"short1_pat":"D"},
        {"level":3,"long1_time":1.5}]})");
    EXPECT_EQ(At(1).short1_pat, "J");
    EXPECT_EQ(At(1).short2_pat, "B");  // missing members keep their fallback
    EXPECT_EQ(At(2).short1_pat, "C");
    EXPECT_EQ(At(2).short1_rate, 70);
    EXPECT_FLOAT_EQ(At(3).long1_time, 1.5f);
    ExpectFallback(At(4), 4);
    ExpectFallback(At(0), 0);
}

TEST_F(EnemyActionSettingTest, ADocumentWithoutAListServesEveryLevelTheFallback) {
    // Valid JSON without the list is accepted as an empty table. The built-in document steps in
    // only when the text is empty or can't be parsed.
    Set(Config::EnemyActionSetting, R"({"Something":1})");
    EXPECT_TRUE(EnemyActionSetting::Instance()->SettingList.empty());
    ExpectFallback(At(1), 1);
}

TEST_F(EnemyActionSettingTest, AnEmptySettingTakesTheBuiltInDocument) {
    Set(Config::EnemyActionSetting, "");
    EXPECT_EQ(EnemyActionSetting::Instance()->SettingList.size(), 100u);
    EXPECT_EQ(At(1).short1_pat, "N");
}

TEST_F(EnemyActionSettingTest, ADocumentThatIsNotJsonKeepsTheBuiltInTableWithOneWarning) {
    // Cut off in the middle of an entry, so the parser fails and nothing of the text is used, not
    // even the level it had begun.
    Set(Config::EnemyActionSetting, R"({"SettingList":[{"level":1,)");
    // Created before the first lookup, because the text is parsed there and not in Set().
    engine::LogCapture logs;
    EXPECT_EQ(At(1).short1_pat, "N");
    // A second use of the table; the single warning below shows that the text isn't parsed again.
    EXPECT_EQ(EnemyActionSetting::Instance()->SettingList.size(), 100u);
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    // Compares only the start of the message, leaving whatever follows it open.
    EXPECT_EQ(logs.Lines()[0].text.rfind("Setting EnemyActionSetting ignored: not valid JSON", 0),
              0u)
        << logs.Lines()[0].text;
}

TEST_F(EnemyActionSettingTest, MembersOfTheWrongKindKeepTheirFallbackWithOneWarning) {
    // Two members have the wrong kind, and long1_time is correct to show that the rest of the
    // entry is still read.
    Set(Config::EnemyActionSetting,
        R"({"SettingList":[{"level":5,"short1_rate":"50","short1_pat":7,"long1_time":2}]})");
    engine::LogCapture logs;
    const EnemyActionSettingItem e = At(5);
    // The text "50" isn't converted, but the fallback rate is 50 as well, so this line can't tell
    // the two cases apart. The count of 2 in the warning does.
    EXPECT_EQ(e.short1_rate, 50);
    EXPECT_EQ(e.short1_pat, "A");
    EXPECT_FLOAT_EQ(e.long1_time, 2);
    // One warning covers the whole document. It names short1_pat although short1_rate stands
    // earlier in the text, so "first" doesn't mean first in the text.
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Warning,
                      "Setting EnemyActionSetting: 2 member(s) of the wrong kind kept their "
                      "fallback values (first: SettingList[0].short1_pat)"));
}

TEST_F(EnemyActionSettingTest, TheTableIsKeptUntilDestroyed) {
    EXPECT_EQ(At(1).short1_pat, "N");
    Set(Config::EnemyActionSetting, R"({"SettingList":[{"level":1,"short1_pat":"K"}]})");
    // Still the old pattern: changing the setting doesn't touch a table that is already built.
    EXPECT_EQ(At(1).short1_pat, "N");
    // Needed for the new text to count; the next lookup builds the table again.
    EnemyActionSetting::DestroyInstance();
    EXPECT_EQ(At(1).short1_pat, "K");
}

TEST_F(EnemyActionSettingTest, ANewTableHoldsOneFallbackEntry) {
    // Built directly, without the singleton, so no setting is read. Loading has to replace this
    // entry, as a document without a list ends with an empty table.
    EnemyActionSetting table;
    ASSERT_EQ(table.SettingList.size(), 1u);
    EXPECT_EQ(table.SettingList[0].long2_pat, "B");
}

class EnemyAttackSettingTest : public TablesFixture {};

TEST_F(EnemyAttackSettingTest, BanksAreReadByNumberAndHeldWithinTheList) {
    // Supplied before the first Instance() call. Banks are numbered from 0, so number 1 is the
    // second entry.
    Content("settings/EnemyAttackSetting.json", R"({"AttackSettingList":[
        {"Comment":"zero","AttackTypeRateList":[100]},
        {"Comment":"one","AttackTypeRateList":[50,50]}]})");
    const EnemyAttackSetting* s = EnemyAttackSetting::Instance();
    EXPECT_EQ(s->GetEnemyAttackSetting(1).Comment, "one");
    engine::LogCapture logs;
    // The last valid number is 1, so 4 is brought down to it and logged once.
    EXPECT_EQ(s->GetEnemyAttackSetting(4).Comment, "one");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

TEST_F(EnemyAttackSettingTest, AMissingAssetGivesBanksWithoutWeights) {
    // Puts in an unrelated asset only, so the bank file can't be found. The caller still gets a
    // bank, but one with an empty weight list, which code that picks by weight must be ready for.
    Content("settings/Other.json", "{}");
    EXPECT_TRUE(
        EnemyAttackSetting::Instance()->GetEnemyAttackSetting(4).AttackTypeRateList.empty());
}

}  // namespace
