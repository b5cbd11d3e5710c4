#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/bot/BoutWatcher.h"

namespace tavrik {

// One bout of a balance run: which, and what came of it (or how its worker died).
struct BalanceBout {
    int level = 0;
    int index = 0;  // 0 ... bouts per level - 1
    uint64_t seed = 0;
    TavrikBattle::BoutRecord record;
    std::string crash;  // non-empty: the worker died in this bout (what killed it)

    bool Crashed() const { return !crash.empty(); }
};

// What a run was asked: the same for every slice of it.
struct BalanceRun {
    int firstLevel = 1, lastLevel = 1;
    int boutsPerLevel = 1;
    double strength = 0.5;
    uint64_t seed = 1;
    int shardIndex = 1, shardCount = 1;
    std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE, in order

    // The seed of one bout: the same for a level and bout index however the run is sliced.
    uint64_t BoutSeed(int level, int index) const;
    // The bouts of this slice, level by level, in bout order.
    std::vector<BalanceBout> SliceBouts() const;
    bool SameRunAs(const BalanceRun& o) const;
};

// One level's line of the report.
struct LevelSummary {
    enum class Flag { None, Harder, Easier };

    int level = 0;
    bool bonus = false;  // a bonus level: a knock-down there launches the enemy off the stage
    int bouts = 0;       // finished (crashed ones are counted apart)
    int won = 0, lost = 0, timedOut = 0, crashed = 0;
    double winRate = 0, winLow = 0, winHigh = 0;  // with its 95 % Wilson interval
    double medianSeconds = 0, p90Seconds = 0;
    double hitsGiven = 0, hitsTaken = 0, exAttacks = 0, coins = 0;  // a bout
    // Held against the two levels of its kind (bonus or not) on either side, all their bouts
    // together: a level whose win rate interval does not meet theirs breaks the smooth rise of
    // difficulty.
    Flag flag = Flag::None;
    double trend = 0;  // the neighbours' win rate
};

// Wilson score interval of `won` out of `n` at 95 %; (0, 1) when n is 0.
std::pair<double, double> WilsonInterval(int won, int n);
// The q-quantile (0 ... 1) of sorted values by nearest rank; the median of an even count is
// the mean of the middle two. 0 for none.
double Quantile(const std::vector<double>& sorted, double q);

// The report of a run from its bouts, in any order; bouts of levels outside the run are left
// out. The same bouts give the same report, however many slices they came in.
std::vector<LevelSummary> Summarise(const BalanceRun& run, std::vector<BalanceBout> bouts);

// The table for the terminal, with a line for each crashed bout after it.
std::string FormatTable(const BalanceRun& run, const std::vector<LevelSummary>& levels,
                        const std::vector<BalanceBout>& bouts);

// The JSON of a run: what was asked, every bout and the per-level report.
nlohmann::ordered_json ReportJson(const BalanceRun& run, const std::vector<BalanceBout>& bouts,
                                  const std::vector<LevelSummary>& levels);
nlohmann::ordered_json BoutJson(const BalanceBout& bout);
// A bout back from its JSON; an error message when it does not read as one.
std::variant<BalanceBout, std::string> BoutFromJson(const nlohmann::json& j);

// The slices `balance merge` reads, combined: an error when a file does not read or is not a
// slice of the same run as the first.
struct MergedRuns {
    BalanceRun run;
    std::vector<BalanceBout> bouts;
    int missing = 0;  // bouts of the run no slice had
};
std::variant<MergedRuns, std::string> MergeReports(const std::vector<std::string>& files);

}  // namespace tavrik
