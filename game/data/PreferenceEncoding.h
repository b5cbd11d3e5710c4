#pragma once

#include <optional>
#include <string_view>

#include "game/data/BoxedValue.h"
#include "platform/prefs/PreferenceStore.h"

namespace ThirdParty {

// How both stores keep a typed value in the preference store, which only knows int, float and
// string: a bool is the int 1 or 0 (any non-zero int reads as true), an int or long is an int, a
// float or double is a float, a string is a string.
class PreferenceEncoding {
public:
    // Reads `key` as the type of `fallback`, answering `fallback` when nothing of that stored
    // type is there (a value of another type is reported once, naming the key). The result has
    // the fallback's type (a long default reads back as a long, a double default as a double).
    // Nothing for an empty fallback. The Saved view reads what the file holds, leaving out
    // writes whose save failed.
    using View = prefs::PreferenceStore::View;
    static std::optional<BoxedValue> Read(std::string_view key, const BoxedValue& fallback,
                                          View view = View::Current);

    // Writes `value` converted to `type` under `key` (not flushed). False, with nothing
    // written, when `type` is None.
    static bool Write(std::string_view key, BoxedValue::Type type, const BoxedValue& value);
};

}  // namespace ThirdParty
