#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

// One parameter of an analytics event: an integer, a floating-point number or a string, as
// the analytics service types them.
struct AnalyticsParameter {
    using Value = std::variant<int64_t, double, std::string>;
    std::string name;
    Value value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// One logged event as the store keeps it.
struct AnalyticsEvent {
    int64_t timestampMicros = 0;  // wall clock, microseconds since 1970
    std::string name;
    std::vector<AnalyticsParameter> params;
    int64_t sessionId = 0;  // the session's start, in seconds since 1970
};

}  // namespace sdk
