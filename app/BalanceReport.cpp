/*
 * Turns the played bouts of a balance run into per-level figures, a text table and JSON, and joins
 * the JSON of several slices back into one run. SliceBouts names the bouts and their seeds before
 * play; afterwards Summarise makes one LevelSummary per level, and FormatTable and ReportJson set
 * those summaries beside the bouts. BoutJson and BoutFromJson also carry each result from a worker
 * process to its parent, so the two must change together. MergeReports reads back only the header
 * and the bouts, so the summaries of a merged run are worked out anew. JSON that does not read
 * comes back as the message in a variant, not as an exception.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "game/bot/BotRandom.h"

namespace tavrik {

namespace {

using TavrikBattle::BoutRecord;
using Outcome = TavrikBattle::BoutRecord::Outcome;

// How many standard deviations either side of the mean hold 95 % of a normal distribution;
// WilsonInterval scales its width by it.
constexpr double kZ95 = 1.959963984540054;
// A level is held against the levels of its kind around it, this many in all with itself.
constexpr int kTrendWindow = 5;
// The format of the JSON, for readers to check.
constexpr int kFormatVersion = 1;

// These keys are the "result" values in the JSON, and OutcomeFromKey must know each of them or a
// written bout cannot be read back.
const char* ResultKey(Outcome o) {
    switch (o) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        default:
            return "timed_out";
    }
}

// An unknown key gives nullopt, which BoutFromJson turns into an error rather than guessing a
// result.
std::optional<Outcome> OutcomeFromKey(const std::string& s) {
    if (s == "won") return Outcome::Won;
    if (s == "lost") return Outcome::Lost;
    if (s == "timed_out") return Outcome::TimedOut;
    return std::nullopt;
}

const char* FlagName(LevelSummary::Flag f) {
    switch (f) {
        case LevelSummary::Flag::Harder:
            return "harder";
        case LevelSummary::Flag::Easier:
            return "easier";
        default:
            return "";
    }
}

// A level whose bouts all crashed has n = 0, and gets 0 instead of a division by zero.
double Mean(double sum, int n) {
    return n > 0 ? sum / n : 0.0;
}

// The bouts won and played on the nearest levels of the same kind as level i (bonus levels
// are held against bonus levels), half the window on either side where the run has them.
std::pair<int, int> Neighbours(const std::vector<LevelSummary>& levels, size_t i) {
    // Half of a window of 5 is 2 in whole numbers, so up to two levels count on each side and
    // level i itself is the fifth.
    const int half = kTrendWindow / 2;
    int won = 0, bouts = 0;
    for (int step : {-1, 1}) {
        int found = 0;
        // The walk goes on past levels that do not count until it has two or the run ends. The
        // index is signed so that a step below 0 ends the loop instead of wrapping round.
        for (long j = static_cast<long>(i) + step;
             j >= 0 && j < static_cast<long>(levels.size()) && found < half; j += step) {
            const LevelSummary& n = levels[static_cast<size_t>(j)];
            // Skipped levels do not add to found, so a bonus level between two ordinary ones does
            // not use up a place in the window.
            if (n.bouts == 0 || n.bonus != levels[i].bonus) continue;
            won += n.won;
            bouts += n.bouts;
            ++found;
        }
    }
    // Returns sums, not an average of rates, so a neighbour with more bouts weighs more. Both are
    // 0 when no level of the kind is near.
    return {won, bouts};
}

nlohmann::ordered_json RunJson(const BalanceRun& run) {
    nlohmann::ordered_json j;
    j["tavrik_balance"] = kFormatVersion;
    j["levels"] = {run.firstLevel, run.lastLevel};
    j["bouts_per_level"] = run.boutsPerLevel;
    j["strength"] = run.strength;
    j["seed"] = run.seed;
    j["shard"] = {run.shardIndex, run.shardCount};
    // Starts as an explicit array so that a run without settings writes [] and not null.
    nlohmann::ordered_json sets = nlohmann::ordered_json::array();
    for (const auto& [key, value] : run.sets)
        sets.push_back(key + "=" + value);
    j["set"] = sets;
    return j;
}

// Reads what RunJson writes. Missing keys and wrong types throw inside and come back as the
// message; only "set" may be absent, which means no settings.
std::variant<BalanceRun, std::string> RunFromJson(const nlohmann::json& j) {
    try {
        if (j.value("tavrik_balance", 0) != kFormatVersion)
            return std::string("not the JSON of tavrik balance --json");
        BalanceRun r;
        r.firstLevel = j.at("levels").at(0).get<int>();
        r.lastLevel = j.at("levels").at(1).get<int>();
        r.boutsPerLevel = j.at("bouts_per_level").get<int>();
        r.strength = j.at("strength").get<double>();
        r.seed = j.at("seed").get<uint64_t>();
        r.shardIndex = j.at("shard").at(0).get<int>();
        r.shardCount = j.at("shard").at(1).get<int>();
        for (const auto& kv : j.value("set", nlohmann::json::array())) {
            const std::string pair = kv.get<std::string>();
            // Splits at the first '=', so a value may hold one itself: "a=b=c" gives key "a" and
            // value "b=c". A key may not.
            const size_t eq = pair.find('=');
            if (eq == std::string::npos) return std::string("a setting is not KEY=VALUE: " + pair);
            r.sets.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        }
        return r;
    } catch (const std::exception& e) {
        return std::string("the run's header does not read: ") + e.what();
    }
}

}  // namespace

// Depends on the run's seed, the level and the index but not on the slice, so a bout gets the same
// seed whether the run is played whole or in parts.
uint64_t BalanceRun::BoutSeed(int level, int index) const {
    return TavrikBattle::BotRandom::Mix(TavrikBattle::BotRandom::Mix(seed, level), index);
}

std::vector<BalanceBout> BalanceRun::SliceBouts() const {
    std::vector<BalanceBout> out;
    // Counts the bouts of the whole run, not those kept, and deals them out in turn. shardIndex
    // counts from 1 and shardCount must not be 0. With levels 1-2, 3 bouts each and slice 2 of 2,
    // n = 1, 3 and 5 are kept: bout 1 of level 1, then bouts 0 and 2 of level 2.
    long n = 0;
    for (int level = firstLevel; level <= lastLevel; ++level)
        for (int index = 0; index < boutsPerLevel; ++index, ++n)
            if (n % shardCount == shardIndex - 1) {
                BalanceBout b;
                b.level = level;
                b.index = index;
                b.seed = BoutSeed(level, index);
                out.push_back(b);
            }
    return out;
}

// Leaves out shardIndex, since slices of one run differ in it. Strength must match exactly, and
// the settings must stand in the same order.
bool BalanceRun::SameRunAs(const BalanceRun& o) const {
    return firstLevel == o.firstLevel && lastLevel == o.lastLevel &&
           boutsPerLevel == o.boutsPerLevel && strength == o.strength && seed == o.seed &&
           shardCount == o.shardCount && sets == o.sets;
}

// The Wilson score interval for a win rate, which keeps a useful width even when every bout is won
// or lost: 0 of 10 gives about 0 to 0.28, and 5 of 10 about 0.24 to 0.76. Without bouts nothing is
// known, so it is the full 0 to 1.
std::pair<double, double> WilsonInterval(int won, int n) {
    if (n <= 0) return {0.0, 1.0};
    const double p = static_cast<double>(won) / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    // 4.0 comes first so that the product is taken in double and n * n cannot overflow an int.
    const double half = kZ95 * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / (1.0 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Expects the values in rising order. The median of an even count is the mean of the middle two;
// otherwise it is the nearest rank, a value that really occurred: q = 0.9 of 16 values has rank
// 14.4, rounded up to 15, so sorted[14].
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    const size_t n = sorted.size();
    if (q == 0.5 && n % 2 == 0) return (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    const double rank = std::ceil(q * static_cast<double>(n));
    // The clamp keeps the rank within 1 to n, so that k - 1 stays a valid index even for q = 0.
    const size_t k = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(n)));
    return sorted[k - 1];
}

// Takes the bouts by value because it sorts them; the caller's order stays as it was.
std::vector<LevelSummary> Summarise(const BalanceRun& run, std::vector<BalanceBout> bouts) {
    // One order whatever the slicing, so every sum adds up the same way.
    std::sort(bouts.begin(), bouts.end(), [](const BalanceBout& a, const BalanceBout& b) {
        return a.level != b.level ? a.level < b.level : a.index < b.index;
    });
    std::vector<LevelSummary> levels;
    // One iterator moves through the sorted bouts across all the levels, so this works only with
    // the sort above.
    auto it = bouts.begin();
    for (int level = run.firstLevel; level <= run.lastLevel; ++level) {
        LevelSummary s;
        s.level = level;
        std::vector<double> seconds;
        double given = 0, taken = 0, ex = 0, coins = 0;
        // Passes over bouts of levels before the run's first, which would otherwise hold the
        // iterator back for good.
        while (it != bouts.end() && it->level < level)
            ++it;
        for (; it != bouts.end() && it->level == level; ++it) {
            // A crashed bout has no result, so it is counted apart and stays out of the win rate
            // and every average.
            if (it->Crashed()) {
                ++s.crashed;
                continue;
            }
            const BoutRecord& r = it->record;
            ++s.bouts;
            s.bonus = s.bonus || r.bonusLevel;
            s.won += r.outcome == Outcome::Won;
            s.lost += r.outcome == Outcome::Lost;
            s.timedOut += r.outcome == Outcome::TimedOut;
            seconds.push_back(r.seconds);
            given += r.hitsGiven;
            taken += r.hitsTaken;
            ex += r.exAttacks;
            coins += r.coins;
        }
        std::sort(seconds.begin(), seconds.end());
        s.winRate = Mean(s.won, s.bouts);
        std::tie(s.winLow, s.winHigh) = WilsonInterval(s.won, s.bouts);
        s.medianSeconds = Quantile(seconds, 0.5);
        s.p90Seconds = Quantile(seconds, 0.9);
        s.hitsGiven = Mean(given, s.bouts);
        s.hitsTaken = Mean(taken, s.bouts);
        s.exAttacks = Mean(ex, s.bouts);
        s.coins = Mean(coins, s.bouts);
        // A level without finished bouts still gets its row, so the table has one for each level
        // of the run.
        levels.push_back(s);
    }
    // A level breaks the rise when its interval and its neighbours' (all their bouts taken
    // together) do not meet: a single unlucky bout does not flag it.
    for (size_t i = 0; i < levels.size(); ++i) {
        // Needs a second pass, because Neighbours also looks at later levels, whose sums must be
        // complete.
        LevelSummary& s = levels[i];
        const auto [won, bouts] = Neighbours(levels, i);
        if (s.bouts == 0 || bouts == 0) continue;
        s.trend = static_cast<double>(won) / bouts;
        const auto [low, high] = WilsonInterval(won, bouts);
        // With 2 of 20 won here (about 0.03 to 0.30) and 60 of 80 around it (about 0.65 to 0.83),
        // 0.65 lies above 0.30 and the level is flagged harder. Intervals that overlap leave no
        // flag.
        if (low > s.winHigh) s.flag = LevelSummary::Flag::Harder;
        if (high < s.winLow) s.flag = LevelSummary::Flag::Easier;
    }
    return levels;
}

std::string FormatTable(const BalanceRun& run, const std::vector<LevelSummary>& levels,
                        const std::vector<BalanceBout>& bouts) {
    std::ostringstream out;
    char line[256];
    // The slice text is a temporary string; it lives until the end of this whole statement, so its
    // c_str() holds for the call but must not be kept in a variable.
    std::snprintf(line, sizeof line,
                  "Levels %d-%d, %d bouts a level, bot strength %.2f, seed %llu%s\n",
                  run.firstLevel, run.lastLevel, run.boutsPerLevel, run.strength,
                  static_cast<unsigned long long>(run.seed),
                  run.shardCount > 1 ? (" (slice " + std::to_string(run.shardIndex) + " of " +
                                        std::to_string(run.shardCount) + ")")
                                           .c_str()
                                     : "");
    out << line;
    if (!run.sets.empty()) {
        out << "Settings for this run:";
        for (const auto& [key, value] : run.sets)
            out << " " << key << "=" << value;
        out << "\n";
    }
    out << "\n";
    std::snprintf(line, sizeof line,
                  "%5s  %5s  %3s  %8s  %15s  %8s  %6s  %10s  %5s  %4s  %5s  %s\n", "level", "bouts",
                  "won", "win rate", "95 % interval", "median s", "p90 s", "hits given", "taken",
                  "EX", "coins", "flag");
    out << line;
    for (const LevelSummary& s : levels) {
        // the flag first, then what kept bouts from a result
        std::string notes;
        auto note = [&notes](const std::string& n) { notes += (notes.empty() ? "" : ", ") + n; };
        if (s.bonus) note("bonus level");
        if (s.flag != LevelSummary::Flag::None) {
            // Borrows the row buffer; note copies the text into notes before the row itself is
            // written over it.
            std::snprintf(line, sizeof line, "%s than the %s around it (%.0f %%)", FlagName(s.flag),
                          s.bonus ? "bonus levels" : "levels", s.trend * 100.0);
            note(line);
        }
        if (s.timedOut) note(std::to_string(s.timedOut) + " timed out");
        if (s.crashed) note(std::to_string(s.crashed) + " crashed");
        std::snprintf(line, sizeof line,
                      "%5d  %5d  %3d  %6.1f %%  %5.1f - %5.1f %%  %8.1f  %6.1f  %10.1f  %5.1f"
                      "  %4.2f  %5.1f  %s\n",
                      s.level, s.bouts, s.won, s.winRate * 100.0, s.winLow * 100.0,
                      s.winHigh * 100.0, s.medianSeconds, s.p90Seconds, s.hitsGiven, s.hitsTaken,
                      s.exAttacks, s.coins, notes.c_str());
        out << line;
    }
    // Easiest and hardest of each kind: the higher win rate, then the quicker bouts.
    for (bool bonus : {false, true}) {
        const LevelSummary *easiest = nullptr, *hardest = nullptr;
        // A strict order: on a full tie neither is easier, so the earlier level keeps its place as
        // easiest or hardest. A kind with a single level names it as both.
        auto easier = [](const LevelSummary* a, const LevelSummary* b) {
            return a->winRate != b->winRate ? a->winRate > b->winRate
                                            : a->medianSeconds < b->medianSeconds;
        };
        for (const LevelSummary& s : levels) {
            if (s.bouts == 0 || s.bonus != bonus) continue;
            if (!easiest || easier(&s, easiest)) easiest = &s;
            if (!hardest || easier(hardest, &s)) hardest = &s;
        }
        // No level of this kind has a finished bout, so there is nothing to name.
        if (!easiest) continue;
        std::snprintf(line, sizeof line,
                      "%s: easiest %d (%.1f %%, %.1f s), hardest %d (%.1f %%, %.1f s)\n",
                      bonus ? "Bonus levels" : "Levels", easiest->level, easiest->winRate * 100.0,
                      easiest->medianSeconds, hardest->level, hardest->winRate * 100.0,
                      hardest->medianSeconds);
        out << (bonus ? "" : "\n") << line;
    }
    for (const BalanceBout& b : bouts)
        if (b.Crashed())
            out << "level " << b.level << ", bout " << b.index << " (seed " << b.seed
                << "): the worker crashed (" << b.crash << ")\n";
    return out.str();
}

nlohmann::ordered_json BoutJson(const BalanceBout& b) {
    nlohmann::ordered_json j;
    j["level"] = b.level;
    j["bout"] = b.index;
    j["seed"] = b.seed;
    // A crashed bout ends here without "result" or figures; BoutFromJson looks for "crashed" first
    // for that reason.
    if (b.Crashed()) {
        j["crashed"] = b.crash;
        return j;
    }
    j["result"] = ResultKey(b.record.outcome);
    j["seconds"] = b.record.seconds;
    j["hits_given"] = b.record.hitsGiven;
    j["hits_taken"] = b.record.hitsTaken;
    j["ex"] = b.record.exAttacks;
    j["coins"] = b.record.coins;
    j["bonus"] = b.record.bonusLevel;
    j["offer"] = b.record.offerTaken;
    return j;
}

std::variant<BalanceBout, std::string> BoutFromJson(const nlohmann::json& j) {
    try {
        BalanceBout b;
        b.level = j.at("level").get<int>();
        b.index = j.at("bout").get<int>();
        b.seed = j.at("seed").get<uint64_t>();
        // The JSON holds the level once, so it is copied into the record as well.
        b.record.level = b.level;
        if (j.contains("crashed")) {
            b.crash = j.at("crashed").get<std::string>();
            // Keeps the brackets in the crash lines from being empty.
            if (b.crash.empty()) b.crash = "no reason given";
            return b;
        }
        auto outcome = OutcomeFromKey(j.at("result").get<std::string>());
        if (!outcome) return std::string("a bout's result is not won, lost or timed_out");
        b.record.outcome = *outcome;
        b.record.seconds = j.at("seconds").get<double>();
        b.record.hitsGiven = j.at("hits_given").get<int>();
        b.record.hitsTaken = j.at("hits_taken").get<int>();
        b.record.exAttacks = j.at("ex").get<int>();
        b.record.coins = j.at("coins").get<int>();
        // "bonus" and "offer" may be missing and then read as false, while the keys above are
        // required.
        b.record.bonusLevel = j.value("bonus", false);
        b.record.offerTaken = j.value("offer", false);
        return b;
    } catch (const std::exception& e) {
        return std::string("a bout does not read: ") + e.what();
    }
}

// The table is there for other readers; MergeReports ignores it, so a new figure in it needs no
// matching reader here.
nlohmann::ordered_json ReportJson(const BalanceRun& run, const std::vector<BalanceBout>& bouts,
                                  const std::vector<LevelSummary>& levels) {
    nlohmann::ordered_json j = RunJson(run);
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const LevelSummary& s : levels) {
        nlohmann::ordered_json l;
        l["level"] = s.level;
        l["bonus"] = s.bonus;
        l["bouts"] = s.bouts;
        l["won"] = s.won;
        l["lost"] = s.lost;
        l["timed_out"] = s.timedOut;
        l["crashed"] = s.crashed;
        l["win_rate"] = s.winRate;
        l["win_rate_interval"] = {s.winLow, s.winHigh};
        l["median_seconds"] = s.medianSeconds;
        l["p90_seconds"] = s.p90Seconds;
        l["hits_given"] = s.hitsGiven;
        l["hits_taken"] = s.hitsTaken;
        l["ex"] = s.exAttacks;
        l["coins"] = s.coins;
        l["trend"] = s.trend;
        if (s.flag == LevelSummary::Flag::None)
            l["flag"] = nullptr;
        else
            l["flag"] = FlagName(s.flag);
        table.push_back(l);
    }
    j["table"] = table;
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const BalanceBout& b : bouts)
        all.push_back(BoutJson(b));
    j["bouts"] = all;
    return j;
}

// Stops at the first file that does not fit and returns its message, so there is never a partly
// merged run. The files may come in any order, but the first sets the run that the others must
// match.
std::variant<MergedRuns, std::string> MergeReports(const std::vector<std::string>& files) {
    MergedRuns merged;
    std::map<std::pair<int, int>, BalanceBout> byBout;
    bool first = true;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) return file + ": cannot be read";
        nlohmann::json j;
        try {
            in >> j;
        } catch (const std::exception&) {
            return file + ": is not JSON";
        }
        auto run = RunFromJson(j);
        if (auto* err = std::get_if<std::string>(&run)) return file + ": " + *err;
        const BalanceRun& r = std::get<BalanceRun>(run);
        if (first) {
            merged.run = r;
            // The result stands for the whole run, not a slice, so FormatTable leaves out the
            // slice note.
            merged.run.shardIndex = merged.run.shardCount = 1;
            first = false;
        } else {
            // Takes over the file's shardCount in a copy, so that SameRunAs compares everything
            // but the slicing; slices cut in different ways can be merged.
            BalanceRun asked = merged.run;
            asked.shardCount = r.shardCount;
            if (!asked.SameRunAs(r))
                return file +
                       ": is a slice of another run (levels, bouts, strength, seed or "
                       "settings differ from " +
                       files.front() + ")";
        }
        if (!j.contains("bouts") || !j["bouts"].is_array()) return file + ": has no bouts";
        for (const auto& jb : j["bouts"]) {
            auto bout = BoutFromJson(jb);
            if (auto* err = std::get_if<std::string>(&bout)) return file + ": " + *err;
            const BalanceBout& b = std::get<BalanceBout>(bout);
            if (b.level < merged.run.firstLevel || b.level > merged.run.lastLevel || b.index < 0 ||
                b.index >= merged.run.boutsPerLevel)
                return file + ": bout " + std::to_string(b.index) + " of level " +
                       std::to_string(b.level) + " is not one of the run's";
            // The same bout in two slices: the one that finished counts.
            auto [at, added] = byBout.emplace(std::make_pair(b.level, b.index), b);
            if (!added && at->second.Crashed()) at->second = b;
        }
    }
    // The map is keyed by level and then index, so the bouts come out in the order of an unsliced
    // run.
    for (auto& [key, b] : byBout)
        merged.bouts.push_back(b);
    // Widened to long before multiplying, so the product is not taken in int. Crashed bouts are
    // among those found and do not count as missing: 10 levels of 20 bouts with 150 found leave
    // 50.
    const long expected = static_cast<long>(merged.run.lastLevel - merged.run.firstLevel + 1) *
                          merged.run.boutsPerLevel;
    merged.missing = static_cast<int>(expected - static_cast<long>(merged.bouts.size()));
    return merged;
}

}  // namespace tavrik
