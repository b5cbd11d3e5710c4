/*
 * Exercises limb drags end to end: a JSON script goes into a file, the built executable plays it
 * for a set number of game seconds, and the trace it writes is parsed back into one JSON object
 * per line. The tests pick bus events out of that trace by name and compare their counts,
 * parameters and frame numbers. An early release should give a plain attack, a pull kept at full
 * stretch an Ex attack with its flurry, and an unknown limb name a warning. Script, saved data and
 * trace share one folder per test, made before the run and removed after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Script drags through the real executable: a finger on a limb handle, as the window's mouse.
class SimDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-drag-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing first matters when an earlier run was killed before TearDown: its saved data
        // would otherwise change the level this test starts on.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The trace of a run of `seconds` game seconds.
    std::vector<nlohmann::json> Sim(const std::string& script, double seconds) {
        const fs::path scriptFile = dir / "script.jsonl";
        const fs::path traceFile = dir / "trace.jsonl";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the script before the executable opens it.
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string(TAVRIK_EXE) + " sim --data-dir " +
                                (dir / "data").string() + " --script " + scriptFile.string() +
                                " --trace " + traceFile.string() + " --seconds " +
                                std::to_string(seconds) + " 2>" + (dir / "err.txt").string();
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
        // function returning void.
        EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
        std::vector<nlohmann::json> trace;
        std::ifstream t(traceFile);
        for (std::string line; std::getline(t, line);)
            trace.push_back(nlohmann::json::parse(line));
        return trace;
    }
    static std::vector<nlohmann::json> Bus(const std::vector<nlohmann::json>& trace,
                                           const std::string& name) {
        std::vector<nlohmann::json> out;
        // Trace lines without a "bus" member read as an empty name here, so they drop out without
        // throwing.
        for (const auto& l : trace)
            if (l.value("bus", "") == name) out.push_back(l);
        return out;
    }
    // Gives -1 when the event is absent, which cannot be mistaken for a real frame such as 0.
    static int FirstFrame(const std::vector<nlohmann::json>& trace, const std::string& name) {
        for (const auto& l : trace)
            if (l.value("bus", "") == name) return l["f"];
        return -1;
    }

    fs::path dir;
};

TEST_F(SimDragTest, AScriptedPullOfTheRightHandIsADragReleaseAndBlow) {
    const auto trace = Sim(R"({"t":1.0,"drag":"HandR","to":[-4.5,1.5],"hold":0.3,"keep":0.2})"
                           "\n",
                           2.5);
    const auto off = Bus(trace, "CommandAnchorPointOff");
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0]["param"], "AnchorPoint_HandR");
    const int down = FirstFrame(trace, "NotificationDragStart");
    // The trace runs at 60 frames per game second, so 1.0 s is frame 60.
    EXPECT_EQ(down, 60) << "at t = 1.0";
    EXPECT_EQ(FirstFrame(trace, "NotificationStartLevel"), down)
        << "the first drag starts the fight";

    // One report of each per dragging frame, and the root also at the touch.
    const auto pows = Bus(trace, "NotificationDragPow");
    // 0.3 s of pulling plus 0.2 s of keeping is 0.5 s, or 30 frames; 29 leaves room for one frame
    // lost at an edge.
    EXPECT_GE(pows.size(), 29u);
    EXPECT_EQ(Bus(trace, "NotificationDragPos").size(), pows.size());
    EXPECT_EQ(Bus(trace, "NotificationDragRootPos").size(), pows.size() + 1);
    EXPECT_NEAR(pows.back()["param"].get<double>(), 1.0 / 0.98, 0.01) << "pulled past the reach";
    ASSERT_EQ(Bus(trace, "NotificationDragPos").back()["param"].size(), 3u);

    const auto attack = Bus(trace, "NotificationAttackPlayer");
    ASSERT_EQ(attack.size(), 1u);
    EXPECT_EQ(attack[0]["param"], "HandR");
    const int up = FirstFrame(trace, "NotificationDragEnd");
    EXPECT_EQ(attack[0]["f"], up);
    // 0.5 s is 30 frames and the release is expected one later; the tolerance accepts 30 to 32.
    EXPECT_NEAR(up - down, 31, 1) << "0.3 s out, 0.2 s held";
    EXPECT_EQ(Bus(trace, "CommandAnchorPointOn").size(), 1u) << "the hand came home";
}

TEST_F(SimDragTest, APullHeldAtFullStretchChargesAndReleasesTheExAttack) {
    const auto trace = Sim(R"({"t":0.5,"drag":"FootL","to":[-4.5,0.5],"hold":0.2,"keep":3.2})"
                           "\n",
                           4.5);
    const auto charged = Bus(trace, "NotificationChargeMax");
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0]["param"], "FootL");
    const auto ex = Bus(trace, "NotificationExAttackPlayer");
    // The release must turn into the Ex attack instead of the plain one, not in addition to it,
    // hence the empty check below.
    ASSERT_EQ(ex.size(), 1u);
    EXPECT_EQ(ex[0]["param"], "FootL");
    EXPECT_TRUE(Bus(trace, "NotificationAttackPlayer").empty());
    EXPECT_EQ(Bus(trace, "NotificationDragEnd").size(), 1u);
}

TEST_F(SimDragTest, TheExFlurryLandsHardBlowsAndGivesTheHandlesBack) {
    const auto trace = Sim(R"({"t":1.0,"drag":"HandR","to":[-4.5,2.5],"hold":0.2,"keep":3.2})"
                           "\n",
                           7);
    const int ex = FirstFrame(trace, "NotificationExAttackPlayer");
    const int end = FirstFrame(trace, "NotificationExAttackEndPlayer");
    // FirstFrame reports a missing event as -1, so these two fatal checks also prove that both
    // events happened before their frames bound the count.
    ASSERT_GT(ex, 0);
    ASSERT_GT(end, ex);
    int hard = 0;
    // Each hit adds 1 when it falls between the start and end frames, both included, and its
    // parameter is JSON true.
    for (const auto& d : Bus(trace, "NotificationDamageEnemy"))
        hard += d["f"] >= ex && d["f"] <= end && d["param"] == true;
    EXPECT_GE(hard, 2) << "more than one jab of the flurry lands";
    const auto on = Bus(trace, "CommandAnchorPointOn");
    ASSERT_FALSE(on.empty());
    // The last return of a handle must share its frame with the end of the flurry.
    EXPECT_EQ(on.back()["f"], end);
    EXPECT_TRUE(Bus(trace, "NotificationAttackPlayer").empty());
}

TEST_F(SimDragTest, LimbsReadByNameInSendLinesAndBadDragsAreWarnedAbout) {
    const auto trace = Sim(R"({"t":0.1,"send":"NotificationChargeMax","param":"HandL"})"
                           "\n"
                           R"({"t":0.2,"drag":"Tail","to":[0,1]})"
                           "\n"
                           R"({"t":0.3,"send":"NotificationAttackPlayer","param":"Elbow"})"
                           "\n",
                           0.5);
    const auto charged = Bus(trace, "NotificationChargeMax");
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0]["param"], "HandL");
    EXPECT_TRUE(Bus(trace, "NotificationAttackPlayer").empty());
    std::vector<std::string> warnings;
    for (const auto& l : trace)
        if (l.value("log", "") == "warning") warnings.push_back(l["text"]);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("script line 2: drag Tail: no such limb"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("script line 3"), std::string::npos) << warnings[1];
    EXPECT_TRUE(Bus(trace, "NotificationDragStart").empty());
}

}  // namespace
