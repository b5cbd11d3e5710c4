/*
 * Runs the built executable through a shell and judges it by its exit code, its two outputs and
 * the files it leaves. Each fixture test has a folder of its own, with the home paths pointed into
 * it, so a write to the player's saved data can be seen. Slices of a balance run travel as JSON
 * files in that folder, from the runs that print them to the merge that reads them. The last test
 * stays in this process: it warms up, then plays bouts directly and compares a repeat with the
 * first result.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/BalanceCommand.h"
#include "platform/render/Image.h"

namespace fs = std::filesystem;

namespace {

// `tavrik balance` and `tavrik --headless --demo` through the real executable. Bouts are few
// and short levels are used: every bout is a whole fight played by the bot.
class BotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep tests that run at the same time apart. A folder left
        // over under the same name is removed first, or old files could pass for new ones.
        dir = fs::temp_directory_path() /
              ("tavrik-botrun-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        // Only home is made, not home/data, so that anything found in home/data later was written
        // by the executable.
        fs::create_directories(dir / "home");
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        int exitCode = 0;
        std::string out, err;
    };
    // `args` after the executable, with the player's own saved data pointed into the test's
    // folder so that anything written there shows.
    Run Tavrik(const std::string& args, const std::string& env = "") {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        // The shell splits this line into words, so args may hold several arguments, and the paths
        // must contain no spaces. env goes in front of the executable as NAME=value and so holds
        // for this one run.
        const std::string cmd = "HOME=" + (dir / "home").string() +
                                " XDG_DATA_HOME=" + (dir / "home" / "data").string() + " " + env +
                                " " + TAVRIK_EXE + " " + args + " >" + out.string() + " 2>" +
                                err.string();
        Run r;
        // std::system waits for the command to end, so both output files are complete when they
        // are read. It returns a wait status, from which WEXITSTATUS takes the exit code.
        r.exitCode = WEXITSTATUS(std::system(cmd.c_str()));
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool NothingSavedAtHome() const {
        return !fs::exists(dir / "home" / "data") || fs::is_empty(dir / "home" / "data");
    }

    fs::path dir;
};

TEST_F(BotRunTest, BadArgumentsAreClearErrors) {
    struct Case {
        std::string args;
        std::string says;
    };
    // Slices are numbered from 1 up to their count, so 3/2 and 0/2 are both out of range, and a
    // bare 2 lacks the count.
    const Case cases[] = {
        {"balance --levels 0-3", "--levels"},
        {"balance --levels 1-100001", "--levels"},
        {"balance --levels 5-2", "--levels"},
        {"balance --bouts 0", "--bouts"},
        {"balance --shard 3/2", "--shard"},
        {"balance --shard 0/2", "--shard"},
        {"balance --shard 2", "--shard"},
        {"balance --strength 1.5", "--strength"},
        {"balance --jobs 0", "--jobs"},
        {"balance merge", "balance merge"},
        {"--headless", "--demo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Run r = Tavrik(c.args);
        // Exit code 2 stands for refused arguments, apart from the 1 of a run with a crashed bout.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(BotRunTest, SlicesMergedGiveTheSameTableAsOneRun) {
    // The whole run and both slices use this same text, so they agree on levels, bouts and
    // strength. No --seed is given, so the comparison below also needs the default seed to be the
    // same in each run.
    const std::string run = "balance --levels 1-2 --bouts 3 --strength 0.8 --jobs 4";
    const Run whole = Tavrik(run);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_NE(whole.out.find("Levels 1-2, 3 bouts a level, bot strength 0.80"), std::string::npos)
        << whole.out;
    for (int i = 1; i <= 2; ++i) {
        const Run slice = Tavrik(run + " --json --shard " + std::to_string(i) + "/2");
        ASSERT_EQ(slice.exitCode, 0) << slice.err;
        // The unnamed stream closes at the end of the statement, so the slice is fully written
        // before the merge reads it.
        std::ofstream(dir / ("slice" + std::to_string(i) + ".json")) << slice.out;
    }
    // The second slice is named first, since the order of the files must not matter.
    const Run merged =
        Tavrik("balance merge " + (dir / "slice2.json").string() + " " +
               (dir / "slice1.json").string() + " --plot " + (dir / "plot.png").string());
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(merged.out, whole.out);
    const auto plot = render::Image::LoadPng(dir / "plot.png");
    ASSERT_TRUE(plot.has_value());
    EXPECT_GT(plot->Width(), 400);
    EXPECT_TRUE(NothingSavedAtHome());
}

TEST_F(BotRunTest, AWorkerThatCrashesIsReportedAndTheRestStillPrints) {
    // 2/1 names level 2 and bout 1, counted from 0, so the second of the three bouts crashes.
    const Run r = Tavrik("balance --levels 2-2 --bouts 3 --strength 0.8 --jobs 2 --json",
                         "TAVRIK_BALANCE_CRASH_AT=2/1");
    EXPECT_EQ(r.exitCode, 1) << "a crash is not a clean run";
    const auto j = nlohmann::json::parse(r.out);
    // A crashed bout keeps its place in the list, but the table counts it apart: of 3 bouts, 2 are
    // counted as played and 1 as crashed.
    ASSERT_EQ(j["bouts"].size(), 3u);
    EXPECT_TRUE(j["bouts"][1].contains("crashed"));
    EXPECT_FALSE(j["bouts"][0].contains("crashed"));
    EXPECT_FALSE(j["bouts"][2].contains("crashed")) << "the worker's other bouts are played";
    EXPECT_EQ(j["table"][0]["bouts"], 2);
    EXPECT_EQ(j["table"][0]["crashed"], 1);
    // The seed is taken from the JSON, so the error line has to name the very bout that the report
    // marks as crashed.
    EXPECT_NE(r.err.find("level 2, bout 1 (seed " + j["bouts"][1]["seed"].dump() + ")"),
              std::string::npos)
        << r.err;
}

TEST_F(BotRunTest, TheHeadlessDemoPlaysBoutsOnThrowawayData) {
    const Run r = Tavrik("--headless --demo --seconds 4 --seed 5 --strength 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // output begins with this text.
    EXPECT_EQ(r.out.rfind("The bot plays from level 1 at strength 1.00 for 4 s", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("bout   1  level   1  "), std::string::npos) << r.out;
    // three won bouts fill the mystery gauge, and the bot says no to its offer
    EXPECT_NE(r.out.find(", secret skin declined, next level\n"), std::string::npos) << r.out;
    // The closing line may speak of one bout or of several, so both forms pass.
    EXPECT_TRUE(r.out.find(" bouts in ") != std::string::npos ||
                r.out.find(" bout in ") != std::string::npos)
        << "a closing line: " << r.out;
    EXPECT_TRUE(NothingSavedAtHome());

    // With a folder named by the caller, the data has to outlast the process, unlike in the run
    // above.
    const Run kept = Tavrik("--headless --demo --seconds 1 --data-dir " + (dir / "d").string());
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_TRUE(fs::exists(dir / "d" / "preferences.db")) << "--data-dir keeps it";
}

// A worker plays several bouts one after another: each must come out as it would first, even
// after a lost bout whose retry earned the next bout a power-up.
TEST(BalanceBoutTest, ABoutPlaysTheSameWhateverWasPlayedBeforeIt) {
    using Outcome = TavrikBattle::BoutRecord::Outcome;
    tavrik::WarmUpForBouts(1);
    const auto first = tavrik::PlayBalanceBout(2, 77, 0.9);
    // This bout is here for what it may leave behind: it has to be lost and its retry offer taken.
    // If the seed no longer gives that, the ASSERT ends the test, because the comparison below
    // would prove nothing.
    const auto lost = tavrik::PlayBalanceBout(11, 15178578125911280396u, 0.5);
    ASSERT_TRUE(lost.outcome == Outcome::Lost && lost.offerTaken)
        << "a bout that takes the power-up retry (pick another seed if the game has changed)";
    const auto again = tavrik::PlayBalanceBout(2, 77, 0.9);
    EXPECT_EQ(again.outcome, first.outcome);
    // Even the time is compared without a tolerance: the same level, seed and strength must replay
    // the same fight exactly.
    EXPECT_EQ(again.seconds, first.seconds);
    EXPECT_EQ(again.hitsGiven, first.hitsGiven);
    EXPECT_EQ(again.hitsTaken, first.hitsTaken);
    EXPECT_EQ(again.exAttacks, first.exAttacks);
    EXPECT_EQ(again.coins, first.coins);
    EXPECT_NE(first.outcome, Outcome::TimedOut) << "a strong bot finishes level 2";
}

}  // namespace
