#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "game/tables/CsvList.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "tests/game/tables/TablesFixture.h"

using TavrikBattle::CsvList;
using ThirdParty::Config;

namespace {

struct IntCase {
    const char* text;
    std::optional<std::vector<int>> values;
    const char* badPiece;
};

TEST(CsvListTest, IntegerListsHaveOneValuePerCommaSeparatedPiece) {
    const IntCase cases[] = {
        {"1,2,3", std::vector<int>{1, 2, 3}, ""},
        {" 4 ,\t-5 , +7", std::vector<int>{4, -5, 7}, ""},
        {"-13", std::vector<int>{-13}, ""},
        {"1,,2", std::nullopt, "2 (\"\")"},
        {"1,2,", std::nullopt, "3 (\"\")"},
        {"", std::nullopt, "1 (\"\")"},
        {"1,x,3", std::nullopt, "2 (\"x\")"},
        {"1.5", std::nullopt, "1 (\"1.5\")"},
        {"2147483648", std::nullopt, "1 (\"2147483648\")"},
        {"+-3", std::nullopt, "1 (\"+-3\")"},
        {"0x10", std::nullopt, "1 (\"0x10\")"},
    };
    for (const auto& c : cases) {
        std::string bad;
        EXPECT_EQ(CsvList::ParseInts(c.text, &bad), c.values) << c.text;
        EXPECT_EQ(bad, c.badPiece) << c.text;
    }
}

TEST(CsvListTest, DecimalListsUseThePointAndRejectWhatIsNotAFiniteNumber) {
    EXPECT_EQ(CsvList::ParseFloats("0.7, 1.4 ,2"), (std::vector<float>{0.7f, 1.4f, 2.0f}));
    EXPECT_EQ(CsvList::ParseFloats("-.5,1e1"), (std::vector<float>{-0.5f, 10.0f}));
    // a comma always separates: "0,7" is two levels
    EXPECT_EQ(CsvList::ParseFloats("0,7"), (std::vector<float>{0.0f, 7.0f}));
    for (const char* bad : {"nan", "inf", "1e99", "1.2.3", "", "0.7;1.4"})
        EXPECT_EQ(CsvList::ParseFloats(bad), std::nullopt) << bad;
}

TEST(CsvListTest, BothTablesReadListsByTheSameRule) {
    using TavrikBattle::StageSetting;
    using TavrikBattle::UpgradeSetting;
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
    std::string do_grouping() const override { return "\3"; }
};

void ExpectLocaleFreeReading() {
    EXPECT_EQ(CsvList::ParseFloats("0.7,1.4"), (std::vector<float>{0.7f, 1.4f}));
    EXPECT_EQ(CsvList::ParseFloats("1.000"), (std::vector<float>{1.0f}));
    EXPECT_EQ(CsvList::ParseInts("1.000"), std::nullopt);
    EXPECT_EQ(CsvList::ParseInts("-12"), (std::vector<int>{-12}));
}

TEST(CsvListTest, NumbersReadTheSameUnderADecimalCommaCppLocale) {
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectLocaleFreeReading();
    std::locale::global(before);
}

TEST(CsvListTest, NumbersReadTheSameUnderADecimalCommaCLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    if (!found)
        GTEST_SKIP() << "no decimal-comma locale here (scripts/setup generates de_DE.UTF-8)";
    ASSERT_EQ(*std::localeconv()->decimal_point, ',') << found;
    ExpectLocaleFreeReading();
    std::setlocale(LC_ALL, before.c_str());
}

class CsvSettingTest : public TablesFixture {};

TEST_F(CsvSettingTest, AnEmptySettingGivesNothingSilently) {
    engine::LogCapture logs;
    Set(Config::EnemyUseShield_CSV, "");
    EXPECT_EQ(CsvList::ReadInts(Config::EnemyUseShield_CSV), std::nullopt);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(CsvSettingTest, ABadPieceGivesOneWarningNamingTheSettingAndThePiece) {
    engine::LogCapture logs;
    Set(Config::EnemyPosition_CSV, "0.7,1,4,abc,2");
    EXPECT_EQ(CsvList::ReadFloats(Config::EnemyPosition_CSV), std::nullopt);
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Warning,
                      "Setting EnemyPosition_CSV ignored: piece 4 (\"abc\") is not a number"));
}

}  // namespace
