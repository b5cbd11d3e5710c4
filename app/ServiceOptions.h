#pragma once

#include <string>

#include "app/AppOptions.h"

namespace tavrik {

// The services' share of the command line of play and sim:
//   --remote-config FILE|URL  where remote configuration comes from (none: offline). A file
//                             must exist and hold a JSON object; a URL must be http:// or
//                             https:// (whether it answers shows when the game fetches).
//   --ads KEY=VALUE,...       the ad mediation's behaviour for this run.
// True when they are set for this run, else false with a message for the command line.
bool UseServiceOptions(const AppOptions& options, std::string* error);

// Headless runs call this before each frame: a fetch in flight is waited for (at most its
// time-out), so what a run does never depends on how fast the network answers; and a link the
// game opens is checked and logged, no browser started.
void SettleHeadlessServices();

// The app closes: it loses the focus one last time (the reminder is scheduled) and the queued
// analytics events are written.
void CloseServices();

}  // namespace tavrik
