#pragma once

#include <functional>
#include <vector>

#include "app/AppOptions.h"
#include "app/BalanceReport.h"

namespace tavrik {

// `tavrik balance --levels A-B --bouts K [--strength S] [--seed S] [--jobs N] [--json]
// [--shard I/N] [--plot FILE.png]` and `tavrik balance merge FILES`. Returns the exit code.
int RunBalance(const AppOptions& options);

// One bout of a balance run, played here and now by the bot in a fresh headless game with
// throwaway saved data: the bout's seed seeds both the game and the bot.
TavrikBattle::BoutRecord PlayBalanceBout(int level, uint64_t seed, double strength);

// A bout that has no result after this many game seconds counts as timed out.
inline constexpr double kBalanceBoutTimeLimit = 120.0;

// The first game of a process builds the cached settings tables, and the stage catalogue draws
// on the shared generator as it does so. Built here once, from `seed`, before any bout, every
// bout starts from the same state whatever was played before it in the process.
void WarmUpForBouts(uint64_t seed);

// Plays `bouts` of `run` in worker processes, `jobs` at a time, each worker a fresh process (the
// game keeps process-wide state, so one game per process and nothing shared). Every bout comes
// back finished or, when its worker died in it, marked crashed with what killed it; the
// worker's remaining bouts go to a new worker. `progress` hears each bout as it comes back.
std::vector<BalanceBout> PlayInWorkers(const BalanceRun& run, std::vector<BalanceBout> bouts,
                                       int jobs,
                                       const std::function<void(int done, int all)>& progress);

}  // namespace tavrik
