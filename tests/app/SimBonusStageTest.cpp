#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"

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

    // `env` goes before the command (NAME=value ...).
    std::vector<nlohmann::json> Sim(const std::string& script, const std::string& extra,
                                    const std::string& env = "") {
        const fs::path scriptFile = dir / "script.jsonl";
        const fs::path traceFile = dir / "trace.jsonl";
        std::ofstream(scriptFile) << script;
        const std::string cmd = env + " " + std::string(TAVRIK_EXE) + " sim --data-dir " +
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
    // The texts a named screen element was given, in order.
    static std::vector<std::string> UiTexts(const std::vector<nlohmann::json>& trace,
                                            const std::string& name) {
        std::vector<std::string> out;
        for (const auto& l : trace)
            if (l.value("ui", "") == name && l.contains("text")) out.push_back(l["text"]);
        return out;
    }
    static int FrameOf(const nlohmann::json& line) { return line["f"].get<int>(); }
    // A number in the screens' digit sprites: the digit d of a set that starts at `base`.
    static std::string Sprites(int n, int base) {
        std::string out;
        for (char c : std::to_string(n))
            out += "<sprite=" + std::to_string(base + (c - '0')) + ">";
        return out;
    }
    static constexpr int kRewardCoin = 50;  // a won bout's coins
    static constexpr int kWallBreakBonusCoin = 40;

    // A pull of the right hand released at the enemy's weak point: a knock-down.
    static constexpr const char* kKnockDown =
        R"({"t":1.0,"drag":"HandR","to":[-4.5,1.5],"hold":0.3,"keep":0.2})"
        "\n";
    fs::path dir;
};

TEST_F(SimBonusStageTest, AKnockDownThatWinsLevelThreeSmashesThroughTheRightRow) {
    // won, smashed through, counted, paid; a double tap on the way on pays once
    const std::string script = std::string(kKnockDown) + R"({"t":11,"press":"OnClickNextButton"})"
                                                         "\n"
                                                         R"({"t":11,"press":"OnClickNextButton"})"
                                                         "\n";
    const auto trace = Sim(script, "--level 3 --seed 1 --seconds 14");
    ASSERT_FALSE(trace.empty());
    const auto& end = trace.back()["end"];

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

    // The finishing blow almost stops time for a moment under the deadly view: many frames,
    // little game time.
    const auto damage = Lines(trace, "bus", "NotificationDamageEnemy");
    const auto death = Lines(trace, "bus", "NotificationDeadEnemy");
    ASSERT_EQ(damage.size(), 1u);
    ASSERT_EQ(death.size(), 1u);
    const int frames = death[0]["f"].get<int>() - damage[0]["f"].get<int>();
    const double seconds = death[0]["t"].get<double>() - damage[0]["t"].get<double>();
    EXPECT_LT(seconds, 0.6 * frames / 60.0) << frames << " frames in " << seconds << " s";
    const auto deadlyOn = Logs(trace, "Deadly view on");
    const auto deadlyOff = Logs(trace, "Deadly view off");
    ASSERT_EQ(deadlyOn.size(), 1u);
    ASSERT_EQ(deadlyOff.size(), 1u);
    EXPECT_LE(FrameOf(damage[0]), FrameOf(deadlyOn[0]));
    EXPECT_LE(FrameOf(deadlyOff[0]), FrameOf(death[0]));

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

    // Every break pops up the count so far, in the frame it was told.
    std::vector<nlohmann::json> popups;
    for (const auto& l : trace)
        if (l.value("ui", "") == "BreakCountPrefab") popups.push_back(l);
    ASSERT_EQ(popups.size(), breaks.size());
    for (size_t i = 0; i < popups.size(); ++i) {
        EXPECT_EQ(popups[i]["text"], std::to_string(i + 1));
        EXPECT_EQ(FrameOf(popups[i]), FrameOf(told[i]));
    }

    // The tally as the demo ends, then the reward: 40 coins an object on top of the win's.
    const int broken = static_cast<int>(breaks.size());
    EXPECT_EQ(UiTexts(trace, "BonusResultText.BrokeObjText"),
              std::vector<std::string>{Sprites(broken, 30)});
    EXPECT_EQ(UiTexts(trace, "BonusResultText"),
              std::vector<std::string>{Sprites(kWallBreakBonusCoin, 10)});
    int tallyShown = -1;
    for (const auto& l : trace)
        if (l.value("ui", "") == "BonusResultText" && l.value("active", false))
            tallyShown = FrameOf(l);
    EXPECT_EQ(tallyShown, FrameOf(over[0]));
    const int reward = kWallBreakBonusCoin * broken + kRewardCoin;
    EXPECT_EQ(UiTexts(trace, "RewardCoin"), std::vector<std::string>{Sprites(reward, 10)});

    // Next pays the reward once and goes on to level 4.
    EXPECT_EQ(end["result"], "none") << "the next bout has begun";
    EXPECT_EQ(end["level"], 4);
    EXPECT_EQ(end["data"]["Coin"], reward);
}

// A bonus setting that names an object no template can build leaves that row empty with a
// warning; the level plays to its end and pays the plain reward.
TEST_F(SimBonusStageTest, AMissingBonusObjectLeavesItsRowEmptyAndTheLevelPlaysOn) {
    const fs::path content = dir / "content";
    fs::copy(fs::path(TAVRIK_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path stages = content / "settings" / "StageSetting.json";
    nlohmann::json setting = nlohmann::json::parse(std::ifstream(stages));
    for (auto& arena : setting["StagePrefabSettingList"])
        arena["BonusBreakObjectSetting"]["BonusBrwakObjectR"] = "Bonus_NoSuchThing";
    std::ofstream(stages) << setting.dump(2);

    const std::string script = std::string(kKnockDown) + R"({"t":11,"press":"OnClickNextButton"})"
                                                         "\n";
    const auto trace =
        Sim(script, "--level 3 --seed 1 --seconds 14", "TAVRIK_CONTENT=" + content.string());
    std::vector<std::string> warnings;
    for (const auto& l : trace)
        if (l.value("log", "") == "warning") warnings.push_back(l["text"]);
    EXPECT_EQ(warnings, std::vector<std::string>{"Bonus object Bonus_NoSuchThing is not "
                                                 "available; the right row stays empty"});
    const auto created = Logs(trace, "Bonus object ");
    ASSERT_EQ(created.size(), 16u) << "the warning and the left row";
    EXPECT_EQ(Logs(trace, "Bonus demo over: 0 bonus objects broken").size(), 1u);
    EXPECT_EQ(UiTexts(trace, "BonusResultText.BrokeObjText"),
              std::vector<std::string>{Sprites(0, 30)});
    EXPECT_EQ(UiTexts(trace, "RewardCoin"), std::vector<std::string>{Sprites(kRewardCoin, 10)});
    EXPECT_EQ(trace.back()["end"]["level"], 4);
    EXPECT_EQ(trace.back()["end"]["data"]["Coin"], kRewardCoin);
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

// The tally in the real window (ctest runs this under xvfb-run): the icon beside the count is
// a picture of the level's glass panes, not a blank square.
class ScreenshotBonusTest : public SimBonusStageTest {
protected:
    void SetUp() override {
        SimBonusStageTest::SetUp();
        if (render::RenderSystem::HasDisplay()) return;
        if (std::getenv("TAVRIK_REQUIRE_DISPLAY"))
            FAIL() << "no display, though this run asked for one";
        GTEST_SKIP() << "no display: ctest runs this under xvfb-run";
    }
};

TEST_F(ScreenshotBonusTest, TheTallyShowsThePanesTheEnemySmashed) {
    const fs::path script = dir / "script.jsonl", shot = dir / "tally.png";
    std::ofstream(script) << kKnockDown;
    const std::string cmd = "LSAN_OPTIONS=suppressions=" TAVRIK_SOURCE_DIR
                            "/tests/app/lsan.supp:print_suppressions=0 " +
                            std::string(TAVRIK_EXE) + " --data-dir " + (dir / "data").string() +
                            " --screenshot " + shot.string() +
                            " --frames 400 --level 3 --seed 1 --script " + script.string() +
                            " >/dev/null 2>" + (dir / "err.txt").string();
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    auto image = render::Image::LoadPng(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 540);
    // the icon stands left in the tally, 60 units over the middle of the 540 x 960 screen
    int glass = 0, white = 0, samples = 0;
    for (int y = 480 + 60 - 28; y < 480 + 60 + 28; ++y)
        for (int x = 110 - 28; x < 110 + 28; ++x) {
            const engine::Color px = image->GetPixel(x, y);
            glass += px.b > px.r + 0.06f && px.r + px.g + px.b > 0.75f;
            white += px.r > 0.9f && px.g > 0.9f && px.b > 0.9f;
            ++samples;
        }
    EXPECT_GT(glass, samples / 5) << "no pane in the tally's icon";
    EXPECT_LT(white, samples / 20) << "a blank icon";
}

}  // namespace
