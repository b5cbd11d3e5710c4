#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

namespace tavrik {

// `tavrik levels [A[-B]] [--json]`: what each level is (arena, enemy looks and strength, start
// x, weak point, shield, attack bank, boss and bonus flags, upgrade price), answered from the
// game's own tables through the same settings store the game reads, so --set and the saved
// local values of --data-dir change what it prints. Without --data-dir the settings are the
// built-in defaults. Returns the process exit code.
int RunLevels(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tavrik
