#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// The bonus stage and the breakable walls through the real executable, read from its trace.
class SimBonusStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-bonus-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<nlohmann::json> Sim(const std::string& script, const std::string& extra) {
        const fs::path scriptFile = dir / "script.jsonl";
        const fs::path traceFile = dir / "trace.jsonl";
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string(TAVRIK_EXE) + " sim --data-dir " +
                                (dir / "data").string() + " --script " + scriptFile.string() +
                                " --trace " + traceFile.string() + " " + extra + " 2>" +
                                (dir / "err.txt").string();
        EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
        std::vector<nlohmann::json> trace;
        std::ifstream t(traceFile);
        for (std::string line; std::getline(t, line);)
            trace.push_back(nlohmann::json::parse(line));
        return trace;
    }
    static std::vector<nlohmann::json> Lines(const std::vector<nlohmann::json>& trace,
                                             const std::string& member, const std::string& prefix) {
        std::vector<nlohmann::json> out;
        for (const auto& l : trace)
            if (l.contains(member) && l[member].is_string() &&
                l[member].get<std::string>().rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    static std::vector<nlohmann::json> Logs(const std::vector<nlohmann::json>& trace,
                                            const std::string& prefix) {
        return Lines(trace, "text", prefix);
    }

    // A pull of the right hand released at the enemy's weak point: a knock-down.
    static constexpr const char* kKnockDown =
        R"({"t":1.0,"drag":"HandR","to":[-4.5,1.5],"hold":0.3,"keep":0.2})"
        "\n";
    fs::path dir;
};

TEST_F(SimBonusStageTest, AKnockDownThatWinsLevelThreeSmashesThroughTheRightRow) {
    const auto trace = Sim(kKnockDown, "--level 3 --seed 1 --seconds 10");
    ASSERT_FALSE(trace.empty());
    const auto& end = trace.back()["end"];
    EXPECT_EQ(end["result"], "won");

    // 30 objects, the left row outwards from x -22.5, then the right row from 22.5.
    const auto created = Logs(trace, "Bonus object ");
    ASSERT_EQ(created.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        const std::string text = created[i]["text"];
        const int n = i % 15 + 1;
        const std::string name = (i < 15 ? "BonusL" : "BonusR") + std::to_string(n);
        const double x = (i < 15 ? -1 : 1) * (22.5 + 10.0 * (n - 1));
        std::ostringstream at;
        at << " at (" << x << ", ";
        EXPECT_EQ(text.rfind("Bonus object " + std::to_string(i + 1) + "/30 " + name + ": ", 0), 0u)
            << text;
        EXPECT_NE(text.find(at.str()), std::string::npos) << text << " wants" << at.str();
    }

    // The finishing blow almost stops time for a moment: many frames, little game time.
    const auto damage = Lines(trace, "bus", "NotificationDamageEnemy");
    const auto death = Lines(trace, "bus", "NotificationDeadEnemy");
    ASSERT_EQ(damage.size(), 1u);
    ASSERT_EQ(death.size(), 1u);
    const int frames = death[0]["f"].get<int>() - damage[0]["f"].get<int>();
    const double seconds = death[0]["t"].get<double>() - damage[0]["t"].get<double>();
    EXPECT_LT(seconds, 0.6 * frames / 60.0) << frames << " frames in " << seconds << " s";

    // The flight: the speed-up, then breaks of the right row in order, each told on the bus.
    const auto speedUp = Logs(trace, "Speed lines on, time scale 1.7");
    ASSERT_EQ(speedUp.size(), 1u);
    EXPECT_GE(speedUp[0]["f"].get<int>(), death[0]["f"].get<int>());
    std::vector<nlohmann::json> breaks, hits;
    for (const auto& l : Logs(trace, "Wall BonusR"))
        (l["text"].get<std::string>().find(" broke: ") != std::string::npos ? breaks : hits)
            .push_back(l);
    const auto told = Lines(trace, "bus", "NotificationBreakBonusWall");
    ASSERT_GE(breaks.size(), 3u);
    EXPECT_EQ(told.size(), breaks.size());
    for (size_t i = 0; i < breaks.size(); ++i)
        EXPECT_EQ(breaks[i]["text"],
                  "Wall BonusR" + std::to_string(i + 1) + " broke: BrakeWall, BreakGlass");
    const auto over = Logs(trace, "Bonus demo over: ");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]["text"],
              "Bonus demo over: " + std::to_string(breaks.size()) + " bonus objects broken");
    EXPECT_EQ(Logs(trace, "Speed lines off").size(), 1u);
    // The bout's end reaches analytics once the demo is over, won.
    const auto ends = Lines(trace, "analytics", "level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GE(ends[0]["f"].get<int>(), over[0]["f"].get<int>());
    EXPECT_EQ(ends[0]["params"]["is_clear"], 1);
    // Once the enemy is below the stage the rest of the row only wears down from 100.
    for (const auto& h : hits) {
        EXPECT_GT(h["f"].get<int>(), over[0]["f"].get<int>());
        EXPECT_NE(h["text"].get<std::string>().find(", life 99: HitWall"), std::string::npos)
            << h["text"];
    }
}

TEST_F(SimBonusStageTest, AGlassWallOfAFiveWallArenaCracksThenBreaks) {
    // Two knock-downs towards the right wall (the second once the enemy is up again), with
    // blows hard enough to reach it.
    const std::string script = std::string(kKnockDown) +
                               R"({"t":8.5,"drag":"HandR","to":[-4.5,1.5],"hold":0.3,"keep":0.2})"
                               "\n";
    const auto trace = Sim(script,
                           "--level 1 --seed 1 --seconds 13 --set StageBG_CSV=8 "
                           "--set CriticalAtkForcePow=4");
    const auto walls = Logs(trace, "Wall WallR ");
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0]["text"], "Wall WallR hit, life 1: CrackGlass, HitWall");
    EXPECT_EQ(walls[1]["text"], "Wall WallR broke: BrakeWall, BreakGlass");
    EXPECT_EQ(trace.back()["end"]["result"], "won") << "through the broken wall and off";
}

TEST_F(SimBonusStageTest, OnABonusLevelTheWallBreaksAtTheFirstHit) {
    const auto trace = Sim(kKnockDown, "--level 3 --seed 1 --seconds 4 --set StageBG_CSV=8,8,8");
    const auto walls = Logs(trace, "Wall WallR ");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]["text"], "Wall WallR broke: BrakeWall, BreakGlass");
}

}  // namespace
