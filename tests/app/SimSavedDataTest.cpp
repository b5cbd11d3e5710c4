/*
 * Covers where the simulator keeps its saved data and what it does when that data cannot be used
 * or written. Sim starts the executable inside a bash command line, so a test can first change
 * environment variables or set a file-size limit for that run alone. Exit code 3 stands for a run
 * that could not start and has no end line, 4 for one that played on but failed to save. Several
 * tests run the simulator again on the same folder or environment to see what really stayed on
 * disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/DataDirLock.h"

namespace fs = std::filesystem;

namespace {

// What `tavrik sim` does with the saved data, run as tools run it: the real executable, its
// exit code, its error output and its trace.
class SimSavedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-simdata-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The path is only named here, not created, so a test can put its own obstacle in place
        // first.
        data = dir / "data";
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        // Stays -1 until the command has run, a value no exit code can take.
        int exitCode = -1;
        std::string err;
        std::vector<nlohmann::json> trace;
        // Null when the last line is not an end report or there is no line at all, which is how
        // the tests tell that nothing was played. The pointer leads into this Run's trace and is
        // valid only as long as that is.
        const nlohmann::json* End() const {
            return !trace.empty() && trace.back().contains("end") ? &trace.back()["end"] : nullptr;
        }
    };

    // `before` runs in the same shell first (environment, limits); `args` follow "sim".
    Run Sim(const std::string& script, const std::string& args, const std::string& before = "") {
        std::ofstream(dir / "script.jsonl") << script;
        const fs::path trace = dir / "trace.jsonl", err = dir / "stderr.txt";
        // Old output goes first, so a run that stops early cannot be judged by the lines of the
        // one before it.
        fs::remove(trace);
        fs::remove(err);
        // The trace goes through a pipe, so a file-size limit set in `before` only bites the
        // saved data.
        const std::string cmd = "(" + before + " exec " + TAVRIK_EXE + " sim --script " +
                                (dir / "script.jsonl").string() + " --trace - " + args + " 2>" +
                                err.string() + ") | cat > " + trace.string() +
                                "; exit ${PIPESTATUS[0]}";
        Run r;
        // PIPESTATUS is a bash array, while std::system starts sh, hence the explicit bash. A
        // pipeline normally reports the status of its last command, here cat; element 0 is the
        // simulator's.
        r.exitCode = WEXITSTATUS(std::system(("bash -c '" + Escape(cmd) + "'").c_str()));
        std::ifstream e(err);
        std::stringstream ss;
        ss << e.rdbuf();
        r.err = ss.str();
        std::ifstream t(trace);
        for (std::string line; std::getline(t, line);)
            r.trace.push_back(nlohmann::json::parse(line));
        return r;
    }
    static std::string Escape(const std::string& s) {
        std::string out;
        // Inside single quotes the shell has no escape character. Each quote therefore closes the
        // string, adds an escaped quote and opens it again: it's becomes it'\''s.
        for (char c : s)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out;
    }
    // The sends are 0.1 s apart, starting at 0.1 s. Twelve of them end at about 1.2 s and lead
    // from level 1 to level 13, so the run must last longer than that.
    static std::string NextLevels(int n) {
        std::string script;
        for (int i = 0; i < n; ++i)
            script +=
                "{\"t\":" + std::to_string(0.1 + 0.1 * i) + ",\"send\":\"CommandNextLevel\"}\n";
        return script;
    }

    fs::path dir, data;
};

TEST_F(SimSavedDataTest, WithoutADataDirThePlayersSavedDataIsNotTouched) {
    // The semicolon ends the export, because Sim puts this text directly before exec. The
    // variables are set in a subshell and do not reach the test process.
    const std::string env = "export XDG_DATA_HOME=" + (dir / "xdg").string() +
                            " HOME=" + (dir / "home").string() +
                            " TMPDIR=" + (dir / "tmp").string() + ";";
    // Only the temporary folder is created. The other two are left out on purpose: if either
    // exists at the end, something was written there.
    fs::create_directories(dir / "tmp");
    Run r = Sim(NextLevels(1), "--seconds 1", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(r.End(), nullptr);
    EXPECT_EQ((*r.End())["data"]["CurrentLevel"], 2);
    // a second run starts afresh: the first one's store was thrown away
    Run again = Sim("", "--seconds 0.2", env);
    ASSERT_NE(again.End(), nullptr);
    EXPECT_EQ((*again.End())["level"], 1);
    // The levels command gets the same check, since it too must leave the player's folders alone.
    const std::string levels = "bash -c 'export XDG_DATA_HOME=" + (dir / "xdg").string() +
                               " HOME=" + (dir / "home").string() + "; " + TAVRIK_EXE +
                               " levels 1-2 >/dev/null'";
    EXPECT_EQ(WEXITSTATUS(std::system(levels.c_str())), 0);

    EXPECT_FALSE(fs::exists(dir / "xdg"));
    EXPECT_FALSE(fs::exists(dir / "home"));
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the throwaway folder is removed at exit";
}

// The throwaway folder goes in the temporary folder $TMPDIR names; one that is not there is
// said, not a crash.
TEST_F(SimSavedDataTest, ATemporaryFolderThatIsNotThereStopsTheRunWithExitThree) {
    const fs::path missing = dir / "no-such-tmp";
    Run r = Sim(NextLevels(1), "--seconds 1", "export TMPDIR=" + missing.string() + ";");
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("$TMPDIR (" + missing.string() + ")"), std::string::npos) << r.err;
    EXPECT_EQ(r.End(), nullptr) << "nothing ran";
}

TEST_F(SimSavedDataTest, SavedDataThatCannotBeUsedStopsTheRunWithExitThree) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string mentions;
    };
    // Declared outside the loop so that the lock is still held while the simulator runs. The
    // holder is this test process, which is why the message must carry its own process id.
    prefs::DataDirLock held;
    const Case cases[] = {
        {"another game on the data dir",
         [&] { ASSERT_EQ(held.Acquire(data), prefs::DataDirLock::Result::Acquired); },
         "in use by another game (process " + std::to_string(::getpid()) + ")"},
        {"a store that cannot be opened",
         [&] {
             // Without the release the second case would fail on the lock again and not reach the
             // store. A folder in place of the database file cannot be opened as one, and the
             // entry inside keeps it from being removed as an empty folder.
             held.Release();
             fs::create_directories(data / "preferences.db" / "x");
         },
         (data / "preferences.db").string()},
    };
    for (const Case& c : cases) {
        // The order of the cases matters: the second one undoes the lock taken by the first.
        c.make();
        Run r = Sim(NextLevels(1), "--data-dir " + data.string() + " --seconds 1");
        EXPECT_EQ(r.exitCode, 3) << c.what;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.End(), nullptr) << c.what << ": nothing ran";
    }
    EXPECT_TRUE(fs::is_directory(data / "preferences.db" / "x")) << "left as it was";
}

TEST_F(SimSavedDataTest, AFailedSaveExitsWithFourAndTheEndLineShowsWhatIsOnDisk) {
    // A file-size limit is a full disk for the store: its log soon cannot grow.
    const std::string dataDir = "--data-dir " + data.string();
    // Going over a file-size limit normally kills the process with SIGXFSZ. Ignoring the signal,
    // which carries over exec, turns it into a failed write that the store can report. Bash counts
    // the limit in units of 1024 bytes, so 40 means 40 KiB.
    Run r = Sim(NextLevels(12), dataDir + " --seconds 1.5", "trap \"\" XFSZ; ulimit -f 40;");
    ASSERT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find((data / "preferences.db").string()), std::string::npos) << r.err;
    ASSERT_NE(r.End(), nullptr);
    const nlohmann::json& end = *r.End();
    // How many saves fit under the limit is not fixed, so the test takes the level from the end
    // line and requires only that it is below 13.
    const int savedLevel = end["data"]["CurrentLevel"];
    EXPECT_EQ(end["level"], 13) << "the run went on";
    EXPECT_LT(savedLevel, 13);
    // CurrentLevel must be the one key listed as unsaved.
    EXPECT_EQ(end["unsaved"], nlohmann::json::array({"CurrentLevel"}));
    bool named = false;
    for (const auto& l : r.trace)
        named |= l.value("log", "") == "error" &&
                 l.value("text", "").find((data / "preferences.db").string()) != std::string::npos;
    EXPECT_TRUE(named);

    // and the next run finds exactly that
    Run next = Sim("", dataDir + " --seconds 0.2");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    // This run has no limit and starts from the store, which confirms that the end line reported
    // what was on disk and not what was in memory.
    EXPECT_EQ((*next.End())["level"], savedLevel);
}

}  // namespace
