#pragma once

#include "app/AppOptions.h"

namespace tavrik {

// `tavrik`: the game in a window, played with the mouse or a touch screen, until the window
// closes. Without a display it says so and points at the headless modes. Returns the exit code.
int RunPlay(const AppOptions& options);

}  // namespace tavrik
