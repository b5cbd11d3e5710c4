#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavrik {

// Applies --set KEY=VALUE pairs as run-only setting values (never saved). False with a message
// naming the bad pair when a key is unknown or a value does not fit the key's type.
bool ApplySettingOverrides(const std::vector<std::pair<std::string, std::string>>& sets,
                           std::string* error);

}  // namespace tavrik
