/*
 * Converts between time points and US-style local date text, with Format and Parse as mirror
 * images at a resolution of one second.
 */
#include "game/services/DateText.h"

#include <cstdio>
#include <ctime>

namespace ThirdParty {

using Clock = std::chrono::system_clock;

std::string DateText::Format(Clock::time_point t) {
    std::time_t c = Clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&c, &tm);
    char buf[64];
    // Hours 0 and 12 both print as 12, and 13 prints as 1.
    const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_year + 1900, hour12, tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<Clock::time_point> DateText::Parse(const std::string& text) {
    std::tm tm{};
    char half[3] = {};
    int used = 0;
    // %n is not counted among the seven conversions; comparing its position with the length
    // rejects trailing text.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s%n", &tm.tm_mon, &tm.tm_mday, &tm.tm_year,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, half, &used) != 7 ||
        used != static_cast<int>(text.size()))
        return std::nullopt;
    const std::string h(half);
    if ((h != "AM" && h != "PM") || tm.tm_hour < 1 || tm.tm_hour > 12 || tm.tm_mon < 1 ||
        tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 7 PM becomes 19.
    tm.tm_hour = tm.tm_hour % 12 + (h == "PM" ? 12 : 0);
    tm.tm_mon -= 1;
    tm.tm_year -= 1900;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t c = std::mktime(&tm);
    if (c == -1) return std::nullopt;
    return Clock::from_time_t(c);
}

}  // namespace ThirdParty
