#pragma once

#include <string>

#include "app/AppOptions.h"
#include "game/bot/BoutWatcher.h"

namespace tavrik {

// `tavrik --headless --demo` and `tavrik --demo`: the bot plays bout after bout, through
// results and retries as a player would, one line per bout as it goes, until --seconds of real
// time have passed, the window is closed or the run is interrupted. The saved data is a
// throwaway one unless --data-dir names a folder. Returns the process exit code.
int RunDemo(const AppOptions& options);

// One bout's line: "bout   3  level   3 bonus  won    14.2 s  hits  6 given  1 taken  EX 0
// coins  +50  then no thanks, next level" ("bonus" on a bonus level). `declinedSecretSkin`: the
// bot said no to the mystery bonus's offer on the way on (", secret skin declined" before
// ", next level").
std::string DemoBoutLine(int bout, const TavrikBattle::BoutRecord& record,
                         bool declinedSecretSkin = false);

// A bout that has no result after this many game seconds is given up and tried again.
inline constexpr double kDemoBoutTimeLimit = 120.0;

}  // namespace tavrik
