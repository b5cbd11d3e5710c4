#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavrik {

// Applies --set KEY=VALUE pairs as run-only setting values (never saved). False with a message
// naming the bad pair when a key is unknown or a value does not fit the key's type or rule
// (a decimal that is not finite, a negative amount). Call it before anything is saved or the
// settings store is built, so that a bad pair changes nothing and the store's start-up lines
// show the values in use. A list setting takes any text here; a list that cannot be read gives
// way to its built-in list when its table is built.
bool ApplySettingOverrides(const std::vector<std::pair<std::string, std::string>>& sets,
                           std::string* error);

}  // namespace tavrik
