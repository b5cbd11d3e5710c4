/*
 * Runs the built executable's levels command through a shell and checks its exit code and what it
 * prints. Tavrik starts the process and collects its standard output; Levels adds --json, parses
 * that output and gives the tests an array with one object per level. The expected numbers are
 * those of the built-in settings unless a test passes --set. The tests share no state, as they
 * start their own processes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Runs the real executable, as designers and tools do.
struct Output {
    int exitCode = -1;
    std::string out;
};

// The arguments go into a shell command unquoted, so spaces separate them and a value can't
// contain one. Standard error is dropped. If the pipe can't be opened, exitCode stays -1 and
// matches no code the tests expect.
Output Tavrik(const std::string& args) {
    const std::string cmd = std::string(TAVRIK_EXE) + " " + args + " 2>/dev/null";
    Output r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    // Reads until the pipe ends, before pclose: a process still writing into a closed pipe would
    // be cut short.
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    r.exitCode = WEXITSTATUS(pclose(pipe));
    return r;
}

// The ordered type keeps the members as printed, which the check of their order needs. With
// exceptions off, text that isn't JSON parses to a discarded value, so the array check fails and
// shows the output instead of throwing.
nlohmann::ordered_json Levels(const std::string& args) {
    Output r = Tavrik("levels " + args + " --json");
    EXPECT_EQ(r.exitCode, 0) << args;
    auto json = nlohmann::ordered_json::parse(r.out, nullptr, false);
    EXPECT_TRUE(json.is_array()) << r.out;
    return json;
}

TEST(LevelsCommandTest, TheFirstLevelsAreTheDesignedOnes) {
    const auto levels = Levels("1-4");
    ASSERT_EQ(levels.size(), 4u);
    const auto& one = levels[0];
    EXPECT_EQ(one["level"], 1);
    EXPECT_EQ(one["StagePrefabType"], "BuildingDay");
    EXPECT_EQ(one["EnemyMaterialId"], 9);
    EXPECT_EQ(one["EnemyHatId"], -1);
    EXPECT_EQ(one["EnemyWeaponId"], -1);
    EXPECT_EQ(one["EnemyAtkLevel"], 9);
    EXPECT_EQ(one["EnemyDefLevel"], -13);
    // Compared as a double with no tolerance: a float's 0.7 printed at full length, 0.699999988,
    // would fail.
    EXPECT_EQ(one["EnemyPosition"], 0.7);
    EXPECT_EQ(one["EnemyWeekPoint"], 0);
    EXPECT_EQ(one["EnemyUseShield"], false);
    EXPECT_EQ(one["EnemyAttackTypeBank"], 4);
    EXPECT_EQ(one["IsBossStage"], false);
    EXPECT_EQ(one["IsBonusStage"], false);
    EXPECT_EQ(one["UpgradePrice"], 20);

    EXPECT_EQ(levels[1]["StagePrefabType"], "BuildingEvening");
    EXPECT_EQ(levels[1]["EnemyMaterialId"], 5);
    EXPECT_EQ(levels[1]["EnemyWeaponId"], 0);
    EXPECT_EQ(levels[2]["IsBossStage"], true);
    EXPECT_EQ(levels[2]["IsBonusStage"], true);
    const auto& four = levels[3];
    EXPECT_EQ(four["StagePrefabType"], "ShipMidnight");
    EXPECT_EQ(four["EnemyMaterialId"], 6);
    EXPECT_EQ(four["EnemyHatId"], 10);
    EXPECT_EQ(four["EnemyWeaponId"], 1);
    EXPECT_EQ(four["EnemyAtkLevel"], 10);
    EXPECT_EQ(four["EnemyPosition"], 2.8);
    // exactly the members tools rely on, in this order
    std::vector<std::string> keys;
    for (auto it = one.begin(); it != one.end(); ++it)
        keys.push_back(it.key());
    // Comparing whole vectors also fails on a member added, removed or moved.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "StagePrefabType", "EnemyMaterialId",
                                              "EnemyHatId", "EnemyWeaponId", "EnemyAtkLevel",
                                              "EnemyDefLevel", "EnemyPosition", "EnemyWeekPoint",
                                              "EnemyUseShield", "EnemyAttackTypeBank",
                                              "IsBossStage", "IsBonusStage", "UpgradePrice"}));
}

TEST(LevelsCommandTest, LevelsPastTheTablesWrapOrHoldTheirLastValue) {
    const auto levels = Levels("100-101");
    ASSERT_EQ(levels.size(), 2u);
    const auto& hundred = levels[0];
    EXPECT_EQ(hundred["StagePrefabType"], "BuildingMidnight");
    EXPECT_EQ(hundred["EnemyMaterialId"], 4);
    EXPECT_EQ(hundred["EnemyHatId"], 4);
    EXPECT_EQ(hundred["EnemyWeaponId"], -1);
    EXPECT_EQ(hundred["EnemyAtkLevel"], 24);
    EXPECT_EQ(hundred["EnemyDefLevel"], 1);
    EXPECT_EQ(hundred["UpgradePrice"], 1500);
    // Level 101 repeats the stage, material, attack level and position of level 1, while the price
    // stays at level 100's 1500.
    const auto& next = levels[1];
    EXPECT_EQ(next["StagePrefabType"], "BuildingDay");
    EXPECT_EQ(next["EnemyMaterialId"], 9);
    EXPECT_EQ(next["EnemyAtkLevel"], 9);
    EXPECT_EQ(next["EnemyPosition"], 0.7);
    EXPECT_EQ(next["UpgradePrice"], 1500);
    EXPECT_GE(next["EnemyWeekPoint"].get<int>(), 0);
    EXPECT_LT(next["EnemyWeekPoint"].get<int>(), 4);
}

TEST(LevelsCommandTest, SettingsChangeWhatItPrints) {
    // The two prices go to levels 1 and 2 in turn. With a count of 2 the boss comes at level 2,
    // where the built-in settings have one at level 3.
    const auto levels =
        Levels("1-2 --set StageBG_CSV=5 --set LevelUpPrice_CSV=7,9 --set BossStageCount=2");
    EXPECT_EQ(levels[0]["StagePrefabType"], "ShipEvening");
    EXPECT_EQ(levels[0]["UpgradePrice"], 7);
    EXPECT_EQ(levels[1]["UpgradePrice"], 9);
    EXPECT_EQ(levels[1]["IsBossStage"], true);
}

TEST(LevelsCommandTest, WithoutListsTheLooksDependOnTheLaunch) {
    const std::string empty =
        "--set StageBG_CSV= --set StageEnemyColor_CSV= --set StageEnemySkin_CSV= "
        "--set StageEnemyWeapon_CSV= --set StageEnemyAtkLevel_CSV= --set StageEnemyDefLevel_CSV=";
    // The runs differ in the seed alone. Fixed seeds make the counts below the same on every run.
    const auto a = Levels("1-100 --seed 1 " + empty);
    const auto b = Levels("1-100 --seed 2 " + empty);
    ASSERT_EQ(a.size(), 100u);
    ASSERT_EQ(b.size(), 100u);
    int differentArenas = 0, differentLooks = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differentArenas += a[i]["StagePrefabType"] != b[i]["StagePrefabType"];
        differentLooks += a[i]["EnemyMaterialId"] != b[i]["EnemyMaterialId"] ||
                          a[i]["EnemyHatId"] != b[i]["EnemyHatId"];
        // Without a list the value follows the level up to 30: level 1 gives 1, level 30 gives 30
        // and level 100 still gives 30.
        const int expected = std::min(static_cast<int>(i) + 1, 30);
        EXPECT_EQ(a[i]["EnemyAtkLevel"], expected);
        EXPECT_EQ(a[i]["EnemyDefLevel"], expected);
    }
    // Two seeds can pick the same look for a level by chance, so more than half is asked for, not
    // all 100.
    EXPECT_GT(differentArenas, 50);
    EXPECT_GT(differentLooks, 50);
}

TEST(LevelsCommandTest, TheReadableTableHasOneRowPerLevel) {
    Output r = Tavrik("levels 3-5");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("BuildingNight"), std::string::npos);
    EXPECT_NE(r.out.find("ShipMidnight"), std::string::npos);
    EXPECT_NE(r.out.find("ShipDay"), std::string::npos);
    EXPECT_EQ(r.out.find("ShipEvening"), std::string::npos);  // level 6
    int rows = 0;
    // Counts the line breaks followed by a digit, so a heading isn't taken for a row. The size
    // check covers the last break, which has nothing after it.
    for (size_t at = 0; (at = r.out.find('\n', at)) != std::string::npos; ++at)
        rows += at + 1 < r.out.size() && std::isdigit(static_cast<unsigned char>(r.out[at + 1]));
    EXPECT_EQ(rows, 3);
}

TEST(LevelsCommandTest, HelpSaysItsOwnOptionsOnStandardOutput) {
    Output r = Tavrik("levels --help");
    EXPECT_EQ(r.exitCode, 0);
    // Searching backwards from position 0 can match at the very start alone, so this tests how the
    // text begins.
    EXPECT_EQ(r.out.rfind("usage: tavrik levels", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--json"), std::string::npos) << r.out;
}

TEST(LevelsCommandTest, BadInputIsAClearErrorOrAWarning) {
    for (const char* args :
         {"levels 1 --set NoSuchSetting=1", "levels 4-2", "levels 1 --remote-config doc.json",
          "levels 2147483647", "levels 1-100001", "levels 1 --set ParamLevelMax=nan"})
        EXPECT_EQ(Tavrik(args).exitCode, 2) << args;
    // a bad list gives way to the built-in one with a warning, and the table still prints
    const auto levels = Levels("1-2 --set StageEnemyAtkLevel_CSV=1,x --set LevelUpPrice_CSV=-1000");
    // A 1 here would mean that the good first entry of "1,x" had been kept; the whole list is
    // replaced.
    EXPECT_EQ(levels[0]["EnemyAtkLevel"], 9);
    EXPECT_EQ(levels[0]["UpgradePrice"], 20);
    EXPECT_EQ(levels[1]["UpgradePrice"], 50);
}

TEST(LevelsCommandTest, TheLastLevelIsAnsweredLikeAnyOther) {
    // Level 100000 is a multiple of 100, so it lands on the same table entries as level 100.
    const auto levels = Levels("99999-100000");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1]["level"], 100000);
    EXPECT_EQ(levels[1]["StagePrefabType"], "BuildingMidnight");  // as level 100
    EXPECT_EQ(levels[1]["UpgradePrice"], 1500);
}

}  // namespace
