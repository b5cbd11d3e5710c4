#pragma once

#include <string>
#include <vector>

namespace tavrik {

// The executable's entry: parses the command line and runs the chosen mode.
int TavrikMain(const std::vector<std::string>& args);

}  // namespace tavrik
