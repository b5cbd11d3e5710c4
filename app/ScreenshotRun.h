#pragma once

#include "app/AppOptions.h"

namespace tavrik {

// `tavrik --screenshot FILE --frames N`: runs the game in the real window (hidden, unpaced,
// silent) with the script's actions as `sim` runs them, and writes frame N as a PNG. Needs a
// display (under xvfb-run on a machine without one). Returns the exit code.
int RunScreenshot(const AppOptions& options);

}  // namespace tavrik
