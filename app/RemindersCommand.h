#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

namespace tavrik {

// `tavrik reminders [--data-dir DIR]`: the reminders scheduled in the data folder, soonest
// first. `--deliver` shows those that are due now (on the desktop where a notification service
// runs, else in the log); with `--wait` it stays until every scheduled reminder was shown, which
// is how a reminder reaches a player whose game is closed.
int RunReminders(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tavrik
