/*
 * Checks the command-line behaviour of the simulator: its exit codes, its messages on stderr, the
 * order of events in the trace and what one run leaves for the next. Sim writes the script, starts
 * the executable through the shell and gathers all three outputs in a Run, which the helpers then
 * search. Calls to Sim within one test share a data folder, so a second call sees what the first
 * one saved; several tests rely on this. Exit code 0 means the run was played, 2 that its input
 * was rejected before play.
 */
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

// Runs the real executable, as designers and CI do.
class SimRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // the process id too: other checkouts on this machine run the same tests at once
        dir = fs::temp_directory_path() /
              ("tavrik-sim-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One finished run. The trace is empty when the simulator stopped before writing any line.
    struct Run {
        int exitCode;
        std::string err;
        std::vector<nlohmann::json> trace;
    };

    // The extra arguments come last, so a test can give --data-dir or --script a second time and
    // see how the simulator treats that value.
    Run Sim(const std::string& script, const std::string& extra = "") {
        fs::path scriptFile = dir / "script.jsonl";
        std::ofstream(scriptFile) << script;
        fs::path traceFile = dir / "trace.jsonl";
        fs::path errFile = dir / "stderr.txt";
        // A test may run the simulator more than once. Without this, a run rejected before it
        // opens its trace would seem to have produced the lines of the previous one.
        fs::remove(traceFile);
        std::string cmd = std::string(TAVRIK_EXE) + " sim --data-dir " + (dir / "data").string() +
                          " --script " + scriptFile.string() + " --trace " + traceFile.string() +
                          " " + extra + " 2>" + errFile.string();
        Run r;
        // std::system returns a wait status, from which the macro takes the exit code. It is
        // handed back unchecked because some tests expect a failure.
        r.exitCode = WEXITSTATUS(std::system(cmd.c_str()));
        std::ifstream e(errFile);
        std::stringstream ss;
        ss << e.rdbuf();
        r.err = ss.str();
        std::ifstream t(traceFile);
        for (std::string line; std::getline(t, line);)
            r.trace.push_back(nlohmann::json::parse(line));
        return r;
    }

    static std::vector<std::string> BusNames(const Run& r) {
        std::vector<std::string> out;
        for (auto& l : r.trace)
            if (l.contains("bus")) out.push_back(l["bus"]);
        return out;
    }
    // Needs a non-empty trace, since back() on an empty vector is undefined; check the exit code
    // before calling it for a run that might be rejected.
    static const nlohmann::json& End(const Run& r) { return r.trace.back().at("end"); }
    // Compares the whole text, so a change in the wording of a message shows up here.
    static bool HasLog(const Run& r, const std::string& level, const std::string& text) {
        for (auto& l : r.trace)
            if (l.value("log", "") == level && l.value("text", "") == text) return true;
        return false;
    }

    fs::path dir;
};

TEST_F(SimRunTest, KilledEnemyWinsTheBout) {
    Run r =
        Sim("{\"t\":0.5,\"send\":\"CommandStartLevel\"}\n"
            "{\"t\":1.0,\"send\":\"NotificationDeadEnemy\"}\n",
            "--until result");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto names = BusNames(r);
    std::vector<std::string> expected = {"NotificationInitLevel", "CommandStartLevel",
                                         "NotificationStartLevel", "NotificationDeadEnemy"};
    // The full list is compared, so an extra, missing or reordered event fails as well. The run
    // stops at the result, which keeps later events out of it.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(End(r)["result"], "won");
    EXPECT_EQ(End(r)["level"], 1);
    EXPECT_EQ(r.trace.front()["scene"], "Loading");
    // every line carries its frame and game time
    for (auto& l : r.trace) {
        EXPECT_TRUE(l.contains("f"));
        EXPECT_TRUE(l.contains("t"));
    }
}

TEST_F(SimRunTest, NextLevelIsSavedAndTheNextRunStartsThere) {
    Run r = Sim("{\"t\":0.5,\"send\":\"CommandNextLevel\"}\n", "--seconds 2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(End(r)["data"]["CurrentLevel"], 2);
    EXPECT_EQ(End(r)["result"], "none");
    // No script and no --level: the starting level can only come from the data folder the first
    // run saved to.
    Run again = Sim("", "--seconds 1");
    EXPECT_EQ(End(again)["level"], 2);
}

TEST_F(SimRunTest, SettingOverridesApplyToThisRunOnly) {
    // with the side limit at 0.5 the enemy (placed at x 0.7) falls out of bounds at once
    Run r = Sim("{\"t\":0.1,\"send\":\"CommandStartLevel\"}\n",
                "--until result --seconds 3 --set XLimit=0.5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Any result will do here, as the point is that the override ended the bout. The second run
    // leaves it out and must still be undecided after one second.
    EXPECT_NE(End(r)["result"], "none");
    Run plain = Sim("{\"t\":0.1,\"send\":\"CommandStartLevel\"}\n", "--until result --seconds 1");
    EXPECT_EQ(End(plain)["result"], "none");
}

TEST_F(SimRunTest, BadInputGivesAClearMessageAndAnErrorExit) {
    struct Case {
        std::string script;
        std::string extra;
        std::string mentions;
    };
    for (const Case& c : std::vector<Case>{
             {"{\"t\":1,\"send\":\"X\"}\n{oops\n", "", "script.jsonl:2: not valid JSON"},
             {"", "--set NoSuchKey=1", "no setting is called NoSuchKey"},
             {"", "--set XLimit=wide", "XLimit"},
             {"", "--level -3", "--level"},
             {"", "--level 2147483647", "--level"},
             {"", "--set AtkForceMax=nan", "AtkForceMax: \"nan\" is not a finite number"},
             {"", "--set BossEnemyScale=inf", "BossEnemyScale"},
             {"", "--set WallBreakBonusCoin=-40", "cannot be negative"},
             {"", "--data-dir ''", "--data-dir"},
             {"", "--script " + dir.string(), "is a folder, not a script file"},
             {"", "--remote-config missing.json", "no such file"},
         }) {
        Run r = Sim(c.script, c.extra);
        // EXPECT keeps the loop going, so one failing case does not hide the others.
        EXPECT_EQ(r.exitCode, 2) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST_F(SimRunTest, ARejectedSetLeavesTheSavedDataAlone) {
    // The level is valid and stands before the bad setting. If it were saved while the arguments
    // are still being read, the next run would start on level 5.
    Run bad = Sim("", "--level 5 --set XLimit=wide --seconds 0.5");
    ASSERT_EQ(bad.exitCode, 2);
    Run after = Sim("", "--seconds 0.5");
    EXPECT_EQ(End(after)["level"], 1);
}

TEST_F(SimRunTest, UnknownEventNameInAScriptIsAnErrorAndAWarningWithItsLine) {
    Run r =
        Sim("{\"t\":0.1,\"send\":\"CommandStartLevel\"}\n{\"t\":0.2,\"send\":\"CommandJump\"}\n",
            "--seconds 0.5");
    // Unlike a line that is not JSON, an unknown event name does not stop the run.
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(HasLog(r, "error", "EventType [CommandJump] not found"));
    EXPECT_TRUE(
        HasLog(r, "warning", "script line 2: send CommandJump: no game event has this name"));
}

// The start-up line of a key shows the value the run plays with.
TEST_F(SimRunTest, TheTraceShowsARunOverrideAsTheValueInUse) {
    Run r = Sim("", "--seconds 0.1 --set AtkForceMax=3");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The value in use comes first and the one it replaced follows in brackets; a key without an
    // override shows its value alone.
    EXPECT_TRUE(HasLog(r, "info", "Config AtkForceMax loaded: 3 (run override of 2.5)"));
    EXPECT_TRUE(HasLog(r, "info", "Config AtkForceMin loaded: 0.1"));
}

// A negative price would pay the buyer; the price list gives way to the built-in one.
TEST_F(SimRunTest, ANegativePriceMintsNoCoins) {
    Run r = Sim("{\"t\":0.2,\"send\":\"CommandUpAtk\"}\n",
                "--seconds 0.5 --set LevelUpPrice_CSV=-1000");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With no coins the purchase would succeed at -1000 and leave 1000 coins. Under the built-in
    // list the first level costs more than 0, so both coins and attack level stay as they were.
    EXPECT_EQ(End(r)["data"]["Coin"], 0);
    EXPECT_EQ(End(r)["data"]["AtkLevel"], 1);
    EXPECT_TRUE(HasLog(r, "warning",
                       "Setting LevelUpPrice_CSV: piece 1 (\"-1000\") cannot be negative; its "
                       "built-in list is used instead"));
}

TEST_F(SimRunTest, TheNextLevelAfterTheLastIsTheLastAgain) {
    Run r = Sim("{\"t\":0.2,\"send\":\"CommandNextLevel\"}\n", "--level 100000 --seconds 0.5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The step from 100000 asks for 100001, which is brought back to the last level and reported.
    EXPECT_EQ(End(r)["level"], 100000);
    EXPECT_TRUE(
        HasLog(r, "warning", "Level 100001 is outside 1 to 100000; level 100000 is played"));
}

}  // namespace
