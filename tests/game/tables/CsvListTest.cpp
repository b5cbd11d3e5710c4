/*
 * Checks how comma-separated number lists are read, first as plain text and then through settings.
 * The tests on CsvListTest hand text straight to the parsers and need no runtime. The tests on the
 * fixture put text into a setting and read it back with ReadInts or ReadFloats, which add range
 * rules, the step back to a built-in list and the warnings. Two tests run one shared set of
 * readings under a decimal-comma locale, once for C++ and once for C; the locale belongs to the
 * whole process, so each puts the earlier one back after its readings.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DefaultValueAttribute.h"
#include "game/tables/CsvList.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "tests/game/tables/TablesFixture.h"

using TavrikBattle::CsvList;
using ThirdParty::Config;

namespace {

// Whether a warning line holds `fragment`.
bool AWarningSays(const engine::LogCapture& logs, std::string_view fragment) {
    // A fragment is enough for a match, so a case can leave out the setting's name, as those for
    // "inf" and "1e30" do.
    for (const auto& line : logs.Lines())
        if (line.level == engine::LogLevel::Warning &&
            line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

// One bad piece refuses the whole list, so values is then nullopt and never a partial list.
// badPiece is the text expected back through the second argument of ParseInts: the position
// counted from 1, the piece in quotes and the reason, or nothing for a good list.
struct IntCase {
    const char* text;
    std::optional<std::vector<int>> values;
    const char* badPiece;
};

TEST(CsvListTest, IntegerListsHaveOneValuePerCommaSeparatedPiece) {
    // Blanks and tabs around a piece are dropped and one sign is allowed, but not two. Empty text
    // still counts as one piece, so "" fails at piece 1 and "1,2," fails at piece 3, after its
    // last comma. 2147483648 is one more than a 32-bit int can hold and is refused instead of
    // wrapping round.
    const IntCase cases[] = {
        {"1,2,3", std::vector<int>{1, 2, 3}, ""},
        {" 4 ,\t-5 , +7", std::vector<int>{4, -5, 7}, ""},
        {"-13", std::vector<int>{-13}, ""},
        {"1,,2", std::nullopt, "2 (\"\") is not a number"},
        {"1,2,", std::nullopt, "3 (\"\") is not a number"},
        {"", std::nullopt, "1 (\"\") is not a number"},
        {"1,x,3", std::nullopt, "2 (\"x\") is not a number"},
        {"1.5", std::nullopt, "1 (\"1.5\") is not a number"},
        {"2147483648", std::nullopt, "1 (\"2147483648\") is not a number"},
        {"+-3", std::nullopt, "1 (\"+-3\") is not a number"},
        {"0x10", std::nullopt, "1 (\"0x10\") is not a number"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a message left by one case cannot pass for the result of the
        // next.
        std::string bad;
        EXPECT_EQ(CsvList::ParseInts(c.text, &bad), c.values) << c.text;
        EXPECT_EQ(bad, c.badPiece) << c.text;
    }
}

TEST(CsvListTest, DecimalListsUseThePointAndRejectWhatIsNotAFiniteNumber) {
    EXPECT_EQ(CsvList::ParseFloats("0.7, 1.4 ,2"), (std::vector<float>{0.7f, 1.4f, 2.0f}));
    // A number may start with the point or carry an exponent: "-.5" is -0.5 and "1e1" is 10.
    EXPECT_EQ(CsvList::ParseFloats("-.5,1e1"), (std::vector<float>{-0.5f, 10.0f}));
    // a comma always separates: "0,7" is two levels
    EXPECT_EQ(CsvList::ParseFloats("0,7"), (std::vector<float>{0.0f, 7.0f}));
    // "1e99" is well formed but far above the largest float, about 3.4e38, so it counts as not
    // finite. "0.7;1.4" has no comma and is therefore a single piece that is not a number.
    for (const char* bad : {"nan", "inf", "1e99", "1.2.3", "", "0.7;1.4"})
        EXPECT_EQ(CsvList::ParseFloats(bad), std::nullopt) << bad;
}

TEST(CsvListTest, BothTablesReadListsByTheSameRule) {
    using TavrikBattle::StageSetting;
    using TavrikBattle::UpgradeSetting;
    // The same text goes to both tables, so a change made to the reading of only one of them shows
    // up here.
    EXPECT_EQ(StageSetting::ParceCSV_int("5, -1"), (std::vector<int>{5, -1}));
    EXPECT_EQ(UpgradeSetting::ParceCSV_int("5, -1"), (std::vector<int>{5, -1}));
    EXPECT_EQ(StageSetting::ParceCSV_float("2.5"), (std::vector<float>{2.5f}));
    EXPECT_EQ(UpgradeSetting::ParceCSV_float("2.5"), (std::vector<float>{2.5f}));
    EXPECT_EQ(UpgradeSetting::ParceCSV_int("a"), std::nullopt);
}

// A decimal comma, as German and French number formats have it.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits, which makes "1.000" one thousand
    // under this locale.
    std::string do_grouping() const override { return "\3"; }
};

// These texts would read differently if the locale had a say: the point in "1.000" could be taken
// for a thousands mark and give 1000, and "0.7" could stop at the point. As an integer list
// "1.000" must be refused altogether.
void ExpectLocaleFreeReading() {
    EXPECT_EQ(CsvList::ParseFloats("0.7,1.4"), (std::vector<float>{0.7f, 1.4f}));
    EXPECT_EQ(CsvList::ParseFloats("1.000"), (std::vector<float>{1.0f}));
    EXPECT_EQ(CsvList::ParseInts("1.000"), std::nullopt);
    EXPECT_EQ(CsvList::ParseInts("-12"), (std::vector<int>{-12}));
}

TEST(CsvListTest, NumbersReadTheSameUnderADecimalCommaCppLocale) {
    // The locale takes ownership of the new facet, so it is not deleted here. A locale built from
    // a facet has no name, and setting it leaves the C locale alone, which is why the C functions
    // need the test below.
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectLocaleFreeReading();
    std::locale::global(before);
}

TEST(CsvListTest, NumbersReadTheSameUnderADecimalCommaCLocale) {
    // With nullptr setlocale only reports the current locale. The name is copied into a string
    // because a later setlocale call may overwrite the buffer it returns.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    // Systems spell these names differently. The first call that succeeds has already switched the
    // locale, so the loop stops there.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    // A failed setlocale changes nothing, so there is no locale to put back before skipping.
    if (!found)
        GTEST_SKIP() << "no decimal-comma locale here (scripts/setup generates de_DE.UTF-8)";
    // Without a decimal comma in force, the readings below would pass and prove nothing.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',') << found;
    ExpectLocaleFreeReading();
    std::setlocale(LC_ALL, before.c_str());
}

// GoogleTest wants one fixture class per suite, so the tests that need the runtime cannot share
// the name CsvListTest with the plain ones.
class CsvSettingTest : public TablesFixture {};

TEST_F(CsvSettingTest, AnEmptySettingGivesNothingSilently) {
    engine::LogCapture logs;
    Set(Config::EnemyUseShield_CSV, "");
    // ParseInts refuses empty text as a bad piece, but an empty setting means that no list was
    // given, so there is nothing to warn about.
    EXPECT_EQ(CsvList::ReadInts(Config::EnemyUseShield_CSV), std::nullopt);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

// The built-in lists the settings fall back to, as the tables read them.
std::vector<int> BuiltInInts(Config key) {
    // The result is used unchecked, so the key must have a built-in list that can be read. An
    // empty one would give nullopt.
    return *CsvList::ParseInts(
        ThirdParty::DefaultValueAttribute::GetDefaultValue<std::string>(key));
}
std::vector<float> BuiltInFloats(Config key) {
    return *CsvList::ParseFloats(
        ThirdParty::DefaultValueAttribute::GetDefaultValue<std::string>(key));
}

// A list that cannot be read gives way to the setting's built-in list, whatever was wrong with
// it, with one warning that names the setting, the piece and what is wrong with it.
TEST_F(CsvSettingTest, AListThatCannotBeReadGivesWayToItsBuiltInListWithOneWarning) {
    struct Case {
        Config key;
        const char* text;
        const char* warning;
    };
    // A message names the first piece that breaks a rule: -13 is a valid level, so the second
    // piece is blamed. "0.7,1,4,abc,2" has five pieces because 1 and 4 are separate, which makes
    // "abc" the fourth. "1e30" still fits in a float, so it fails on range and not for being
    // infinite.
    const Case cases[] = {
        {Config::StageBG_CSV, "a,b", "Setting StageBG_CSV: piece 1 (\"a\") is not a number"},
        {Config::LevelUpPrice_CSV, "20,-1000",
         "Setting LevelUpPrice_CSV: piece 2 (\"-1000\") cannot be negative"},
        {Config::LevelUpPrice_CSV, "-2147483648",
         "Setting LevelUpPrice_CSV: piece 1 (\"-2147483648\") cannot be negative"},
        {Config::StageEnemyDefLevel_CSV, "-13,-2147483648",
         "Setting StageEnemyDefLevel_CSV: piece 2 (\"-2147483648\") is out of range for a "
         "fighter level (-100000 to 100000)"},
        {Config::EnemyPosition_CSV, "0.7,1,4,abc,2",
         "Setting EnemyPosition_CSV: piece 4 (\"abc\") is not a number"},
        {Config::EnemyPosition_CSV, "0.7,nan",
         "Setting EnemyPosition_CSV: piece 2 (\"nan\") is not a finite number"},
        {Config::EnemyPosition_CSV, "inf", "piece 1 (\"inf\") is not a finite number"},
        {Config::EnemyPosition_CSV, "1e30",
         "piece 1 (\"1e30\") is out of range (at most 1000000 either way)"},
    };
    for (const Case& c : cases) {
        Set(c.key, c.text);
        // A capture for each case keeps the count of one warning to this read alone.
        engine::LogCapture logs;
        // EnemyPosition_CSV is the only decimal list among the cases; the others are read as
        // integers.
        if (c.key == Config::EnemyPosition_CSV)
            EXPECT_EQ(CsvList::ReadFloats(c.key), BuiltInFloats(c.key)) << c.text;
        else
            EXPECT_EQ(CsvList::ReadInts(c.key), BuiltInInts(c.key)) << c.text;
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1) << c.text;
        EXPECT_TRUE(AWarningSays(logs, c.warning)) << c.text;
        EXPECT_TRUE(AWarningSays(logs, "; its built-in list is used instead")) << c.text;
    }
}

TEST_F(CsvSettingTest, WithAnEmptyBuiltInListTheTableKeepsItsOwn) {
    Set(Config::EnemyUseShield_CSV, "1,x");
    engine::LogCapture logs;
    // The result is the same nullopt as for an empty setting, and only the warning tells the two
    // apart.
    EXPECT_EQ(CsvList::ReadInts(Config::EnemyUseShield_CSV), std::nullopt);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Setting EnemyUseShield_CSV: piece 2 (\"x\") is not a number; the "
                              "table keeps its own list"));
}

TEST_F(CsvSettingTest, ValuesWithinTheRulesAreKept) {
    // The limits themselves are allowed: a price of 0, levels of exactly -100000 and 100000, and a
    // position of exactly -1000000.
    Set(Config::LevelUpPrice_CSV, "0,5");
    EXPECT_EQ(CsvList::ReadInts(Config::LevelUpPrice_CSV), (std::vector<int>{0, 5}));
    Set(Config::StageEnemyDefLevel_CSV, "-100000,100000");
    EXPECT_EQ(CsvList::ReadInts(Config::StageEnemyDefLevel_CSV),
              (std::vector<int>{-100000, 100000}));
    Set(Config::EnemyPosition_CSV, "-1000000,-2.5");
    EXPECT_EQ(CsvList::ReadFloats(Config::EnemyPosition_CSV),
              (std::vector<float>{-1000000.0f, -2.5f}));
}

}  // namespace
