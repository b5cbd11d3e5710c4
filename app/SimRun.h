#pragma once

#include "app/AppOptions.h"

namespace tavrik {

// `tavrik sim`: a scripted headless run from scene "Loading", traced as JSON lines.
// Returns the process exit code.
int RunSim(const AppOptions& options);

}  // namespace tavrik
