/*
 * Checks the arithmetic and the files behind the balance table without playing a fight. AskedRun
 * sets up a run, SliceBouts lists its bouts with level, index and seed, and MadeUpBouts fills in
 * results whose counts are known beforehand. Summarise and FormatTable turn these into level
 * summaries and text. The file tests write slices with ReportJson and have MergeReports join them
 * again, which must lead to the same table as the whole run. A merge gives either MergedRuns or a
 * message, so the tests check which one they hold before reading it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BalanceReport.h"

namespace fs = std::filesystem;
using namespace tavrik;
using Outcome = TavrikBattle::BoutRecord::Outcome;

namespace {

// A run's bouts with made-up results: `wins[l]` of the bouts of level first + l are won, the
// rest lost; times and blows vary with the bout.
std::vector<BalanceBout> MadeUpBouts(const BalanceRun& run, const std::vector<int>& wins) {
    std::vector<BalanceBout> bouts = run.SliceBouts();
    for (BalanceBout& b : bouts) {
        // Levels index wins from the run's first level, so wins needs an entry for each level of
        // the run.
        const int l = b.level - run.firstLevel;
        b.record.level = b.level;
        // Index counts from 0, so the first wins[l] bouts of a level are the won ones. With wins
        // {6, 5, 3, 1} from level 1, level 3 has l = 2 and wins bouts 0, 1 and 2.
        b.record.outcome = b.index < wins[static_cast<size_t>(l)] ? Outcome::Won : Outcome::Lost;
        // Times differ between the bouts of a level, so the quantiles have something to tell
        // apart: bout 3 with l = 2 lasts 10 + 3.75 + 0.2 = 13.95 s.
        b.record.seconds = 10.0 + b.index * 1.25 + l * 0.1;
        b.record.hitsGiven = b.index % 4;
        b.record.hitsTaken = b.index % 3;
        b.record.exAttacks = b.index % 2;
    }
    return bouts;
}

BalanceRun AskedRun(int first, int last, int bouts) {
    // The shard fields keep their defaults, with which SliceBouts returns the whole run.
    BalanceRun r;
    r.firstLevel = first;
    r.lastLevel = last;
    r.boutsPerLevel = bouts;
    r.strength = 0.25;
    r.seed = 9;
    return r;
}

class BalanceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-balance-report-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const nlohmann::ordered_json& j) {
        // Gives back the path as text, the form MergeReports takes. The unnamed stream closes
        // within its statement, so the file is complete on return.
        const std::string file = (dir / name).string();
        std::ofstream(file) << j.dump();
        return file;
    }
    // The JSON of one slice of `run`, its results taken from `all`.
    std::string Slice(BalanceRun run, int index, int count, const std::vector<BalanceBout>& all) {
        // run is a copy, so the caller's run stays whole. index counts from 1.
        run.shardIndex = index;
        run.shardCount = count;
        std::vector<BalanceBout> mine;
        // SliceBouts decides which bouts belong to the slice and in what order; the results come
        // from the bout in all with the same level and index. A bout that all lacks is left out
        // silently.
        for (const BalanceBout& want : run.SliceBouts())
            for (const BalanceBout& b : all)
                if (b.level == want.level && b.index == want.index) mine.push_back(b);
        return Write("slice" + std::to_string(index) + ".json",
                     ReportJson(run, mine, Summarise(run, mine)));
    }

    fs::path dir;
};

TEST(BalanceReportTest, WilsonIntervalsOfKnownCounts) {
    struct Case {
        int won, n;
        double low, high;
    };
    // With z = 1.96 for 95%, 0 wins of 10 give an upper end of 3.84 / (10 + 3.84) = 0.2775, and 10
    // of 10 mirror it at 1 - 0.2775 = 0.7225. No bouts at all tell nothing, so the interval is the
    // full 0 to 1 instead of a division by zero.
    for (const Case c :
         {Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0}, Case{5, 10, 0.2366, 0.7634},
          Case{47, 50, 0.8378, 0.9794}, Case{0, 0, 0.0, 1.0}}) {
        SCOPED_TRACE(std::to_string(c.won) + "/" + std::to_string(c.n));
        const auto [low, high] = WilsonInterval(c.won, c.n);
        // The expected ends are rounded to four places, hence the tolerance.
        EXPECT_NEAR(low, c.low, 1e-4);
        EXPECT_NEAR(high, c.high, 1e-4);
    }
}

TEST(BalanceReportTest, QuantilesByNearestRankAndTheMedianOfAnEvenCount) {
    const std::vector<double> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // An even count takes the mean of the two middle values, (5 + 6) / 2 = 5.5. The 0.9 quantile
    // takes the value at rank 0.9 * 10 = 9, with no interpolation.
    EXPECT_EQ(Quantile(ten, 0.5), 5.5);
    EXPECT_EQ(Quantile(ten, 0.9), 9);
    EXPECT_EQ(Quantile({7}, 0.5), 7);
    EXPECT_EQ(Quantile({7}, 0.9), 7);
    EXPECT_EQ(Quantile({1, 2, 3}, 0.5), 2);
    // An empty list gives 0, so a level without times still has a number to show.
    EXPECT_EQ(Quantile({}, 0.5), 0);
}

TEST(BalanceReportTest, ALevelIsFlaggedWhenItBreaksTheRiseNotForOneUnluckyBout) {
    struct Case {
        std::vector<int> wins;  // of 20 bouts, levels 1 ...
        int flagged;            // the level flagged, 0 for none
        LevelSummary::Flag flag;
    };
    // In the first row level 4 drops to 4 of 20, 20%, between levels at 100% and 95%. In the
    // second, level 3 jumps to 100% between 55% and 50%. The third row swings by a single bout, 5
    // points, which is too little to flag.
    const Case cases[] = {
        {{20, 19, 20, 4, 19, 18, 18}, 4, LevelSummary::Flag::Harder},
        {{12, 11, 20, 10, 9}, 3, LevelSummary::Flag::Easier},
        {{20, 19, 20, 20, 19}, 0, LevelSummary::Flag::None},
        {{20, 18, 15, 12, 9, 6}, 0, LevelSummary::Flag::None},  // a steady rise
    };
    for (const Case& c : cases) {
        const BalanceRun run = AskedRun(1, static_cast<int>(c.wins.size()), 20);
        const auto levels = Summarise(run, MadeUpBouts(run, c.wins));
        for (const LevelSummary& s : levels) {
            SCOPED_TRACE("level " + std::to_string(s.level));
            // Each level is checked, so a flag that spills over to a neighbour of the odd level
            // fails too.
            EXPECT_EQ(s.flag, s.level == c.flagged ? c.flag : LevelSummary::Flag::None);
        }
    }
}

TEST(BalanceReportTest, CrashedBoutsStandApartAndTimeOutsAreNotWins) {
    const BalanceRun run = AskedRun(3, 3, 4);
    std::vector<BalanceBout> bouts = MadeUpBouts(run, {4});
    // The crash text alone marks the bout as crashed. Its record still says Won, and the summary
    // has to ignore that: of 4 bouts 3 count, 2 of them won and 1 timed out, which makes a win
    // rate of 2/3.
    bouts[1].crash = "killed by signal 11";
    bouts[2].record.outcome = Outcome::TimedOut;
    const auto levels = Summarise(run, bouts);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].bouts, 3);
    EXPECT_EQ(levels[0].crashed, 1);
    EXPECT_EQ(levels[0].won, 2);
    EXPECT_EQ(levels[0].timedOut, 1);
    EXPECT_DOUBLE_EQ(levels[0].winRate, 2.0 / 3.0);
    const std::string table = FormatTable(run, levels, bouts);
    EXPECT_NE(table.find("level 3, bout 1 (seed " + std::to_string(bouts[1].seed) +
                         "): the worker crashed (killed by signal 11)"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("1 timed out, 1 crashed"), std::string::npos) << table;
}

TEST(BalanceReportTest, SlicesShareOutTheRunWithSeedsOfTheirOwnBout) {
    // Three levels of 5 bouts make 15, which 4 slices cannot share evenly, so uneven slices are
    // covered as well.
    const BalanceRun whole = AskedRun(2, 4, 5);
    std::vector<std::pair<int, int>> seen;
    for (int i = 1; i <= 4; ++i) {
        BalanceRun slice = whole;
        slice.shardIndex = i;
        slice.shardCount = 4;
        for (const BalanceBout& b : slice.SliceBouts()) {
            seen.emplace_back(b.level, b.index);
            // A seed depends on the level and index in the whole run, not on the slice that plays
            // the bout; otherwise slices could not add up to the same run.
            EXPECT_EQ(b.seed, whole.BoutSeed(b.level, b.index));
        }
    }
    // Slices may take bouts in any pattern, so the pairs are sorted. all is not, so this also
    // needs the whole run listed by level and then index. Duplicates stay in seen, so a bout
    // played by two slices would show.
    std::sort(seen.begin(), seen.end());
    std::vector<std::pair<int, int>> all;
    for (const BalanceBout& b : whole.SliceBouts())
        all.emplace_back(b.level, b.index);
    EXPECT_EQ(seen, all) << "every bout in exactly one slice";
    EXPECT_NE(whole.BoutSeed(2, 0), whole.BoutSeed(3, 0));
    EXPECT_NE(whole.BoutSeed(2, 0), whole.BoutSeed(2, 1));
}

TEST_F(BalanceFilesTest, MergedSlicesGiveTheTableOfTheWholeRun) {
    const BalanceRun run = AskedRun(1, 4, 6);
    std::vector<BalanceBout> all = MadeUpBouts(run, {6, 5, 3, 1});
    // With 6 bouts a level, entry 7 is bout 1 of level 2. Its crash text has to survive the way
    // through the file.
    all[7].crash = "exited with status 1";
    const std::string wholeTable = FormatTable(run, Summarise(run, all), all);

    auto merged =
        MergeReports({Slice(run, 2, 3, all), Slice(run, 1, 3, all), Slice(run, 3, 3, all)});
    ASSERT_TRUE(std::holds_alternative<MergedRuns>(merged)) << std::get<std::string>(merged);
    const MergedRuns& m = std::get<MergedRuns>(merged);
    // All 24 bouts came back, none counted as missing.
    EXPECT_EQ(m.missing, 0);
    EXPECT_EQ(FormatTable(m.run, Summarise(m.run, m.bouts), m.bouts), wholeTable);
}

TEST_F(BalanceFilesTest, MergeSaysWhatIsWrongWithAFile) {
    const BalanceRun run = AskedRun(1, 2, 3);
    const auto bouts = MadeUpBouts(run, {3, 2});
    const std::string good = Slice(run, 1, 2, bouts);
    BalanceRun other = run;
    other.seed = 10;
    // This run asks for seed 10 instead of 9 and carries no bouts, so its settings are what the
    // merge has to object to.
    const std::string foreign = Write("other.json", ReportJson(other, {}, {}));
    // Cut off in the middle, this cannot be parsed at all, while plain.json below is valid JSON
    // without the expected contents. The two have different messages.
    std::ofstream(dir / "broken.json") << "{\"tavrik_balance\":";
    const std::string broken = (dir / "broken.json").string();
    const std::string notOurs = Write("plain.json", nlohmann::ordered_json{{"a", 1}});

    struct Case {
        std::vector<std::string> files;
        std::string says;
    };
    const Case cases[] = {
        {{good, foreign}, "is a slice of another run"},
        {{good, (dir / "none.json").string()}, "cannot be read"},
        {{broken}, "is not JSON"},
        {{notOurs}, "not the JSON of tavrik balance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        auto merged = MergeReports(c.files);
        ASSERT_TRUE(std::holds_alternative<std::string>(merged));
        EXPECT_NE(std::get<std::string>(merged).find(c.says), std::string::npos)
            << std::get<std::string>(merged);
    }

    auto half = MergeReports({good});
    ASSERT_TRUE(std::holds_alternative<MergedRuns>(half));
    // The run has 2 levels of 3 bouts, 6 in all, and this slice holds half. An absent slice is
    // counted, not treated as an error.
    EXPECT_EQ(std::get<MergedRuns>(half).missing, 3) << "the other slice's bouts";
}

}  // namespace
