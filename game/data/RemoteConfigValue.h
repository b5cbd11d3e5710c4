#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Json.h"

namespace ThirdParty {

// One value fetched from remote configuration. The server hands every value over as text; the
// settings store takes the reading that matches the key's type.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string text) : text_(std::move(text)) {}

    // A JSON string gives its text, any other JSON value its compact form (true, 12, 1.5).
    static RemoteConfigValue FromJson(const engine::Json& value);

    // "true", "1", "yes", "on" and the like (any case) are true; everything else is false.
    bool BooleanValue() const;
    // The whole number of the text; a decimal text is cut towards zero; 0 when it does not
    // parse or lies outside the 64-bit range.
    int64_t LongValue() const { return TryLongValue().value_or(0); }
    // The number of the text; 0 when it does not parse.
    double DoubleValue() const { return TryDoubleValue().value_or(0); }
    // The same readings, with nothing where those give 0 for text that is not such a number.
    // "nan" and "inf" read as doubles (the settings store turns them away).
    std::optional<int64_t> TryLongValue() const;
    std::optional<double> TryDoubleValue() const;
    const std::string& StringValue() const { return text_; }

private:
    std::string text_;
};

}  // namespace ThirdParty
