#pragma once

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/AppOptions.h"

namespace tavrik {

// `tavrik analytics [--since TIME] [--json] [--export FILE] [--data-dir DIR]`: the events in
// the analytics store of the data folder, oldest first: a table, a JSON array, or (export) one
// JSON line per event in the analytics vendor's warehouse layout.
int RunAnalytics(const AppOptions& options, std::ostream& out, std::ostream& err);

// TIME of --since, in microseconds since 1970: "2024-01-31", "2024-01-31T19:05" or
// "2024-01-31T19:05:09" (local time), or an age: "90s", "30m", "2h", "7d" before `now`.
std::optional<int64_t> ParseSince(const std::string& text, std::time_t now);

}  // namespace tavrik
