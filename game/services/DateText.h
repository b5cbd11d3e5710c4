#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace ThirdParty {

// Dates and times as text in the "en-us" culture the services run in: "1/31/2024 7:05:09 PM",
// local time. Stored dates and the services' log lines use this form.
class DateText {
public:
    static std::string Format(std::chrono::system_clock::time_point t);
    static std::optional<std::chrono::system_clock::time_point> Parse(const std::string& text);
};

}  // namespace ThirdParty
