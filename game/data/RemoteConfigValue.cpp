/*
 * Reads the text of a remote setting as a bool, a whole number or a decimal on demand, leaving the
 * text itself unchanged. The number readings use from_chars, which ignores the locale, and count
 * only when all of the trimmed text was consumed.
 */
#include "game/data/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/engine/Text.h"

namespace ThirdParty {

namespace {

// A number or switch as the remote service sends it: white space around it and a leading '+'
// do not count.
std::string_view Trim(std::string_view s) {
    s = engine::text::Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

bool ParseDouble(std::string_view text, double& out) {
    text = Trim(text);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // "1.5x" stops at the x, so `ptr` is not `end` and the reading fails although `out` may
    // already hold 1.5; callers use `out` only on true.
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

RemoteConfigValue RemoteConfigValue::FromJson(const engine::Json& value) {
    if (value.is_string()) return RemoteConfigValue(value.get<std::string>());
    return RemoteConfigValue(engine::JsonCompact(value));
}

bool RemoteConfigValue::BooleanValue() const {
    const std::string t = engine::text::ToLower(Trim(text_));
    static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
    return std::find(kTrue.begin(), kTrue.end(), t) != kTrue.end();
}

std::optional<int64_t> RemoteConfigValue::TryLongValue() const {
    // The integer reading comes first because a double is exact only up to 2^53:
    // "9007199254740993" would turn into 9007199254740992. "-12.7" stops at the dot and goes on to
    // the double path, which gives -12.
    std::string_view t = Trim(text_);
    int64_t whole = 0;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, whole);
    if (!t.empty() && ec == std::errc() && ptr == end) return whole;
    double d = 0;
    // 2^63 as a double: anything at or past it does not fit
    if (!ParseDouble(t, d) || !std::isfinite(d) || std::fabs(d) >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<int64_t>(d);
}

std::optional<double> RemoteConfigValue::TryDoubleValue() const {
    double d = 0;
    if (!ParseDouble(text_, d)) return std::nullopt;
    return d;
}

}  // namespace ThirdParty
