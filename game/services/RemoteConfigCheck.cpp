/*
 * Judges remote values by the type of each setting's default value. Problem picks the test for
 * that type and words the refusal; Problems runs it over each member of a document and collects
 * the findings instead of stopping at the first. The helpers accept a value either as JSON or as
 * text that reads as one, and nothing is converted or stored here.
 */
#include "game/services/RemoteConfigCheck.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/data/BoxedValue.h"
#include "game/data/DefaultValueAttribute.h"
#include "platform/engine/Text.h"

namespace ThirdParty {

namespace {

using Type = BoxedValue::Type;

// Keeps a long value from flooding the message: beyond 60 characters the rest becomes "...".
std::string Shown(const engine::Json& value) {
    std::string text = engine::JsonCompact(value);
    return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

// A JSON number, or text that is a number from end to end. The finite test is needed because
// from_chars also reads "inf" and "nan".
std::optional<double> Number(const engine::Json& v) {
    if (v.is_number()) return v.get<double>();
    if (!v.is_string()) return std::nullopt;
    std::string_view t = engine::text::Trim(v.get_ref<const std::string&>());
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double d = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

bool IsBool(const engine::Json& v) {
    if (v.is_boolean()) return true;
    // Only the integers 0 and 1 count; 1.0 is a floating-point number in JSON and is refused.
    if (v.is_number_integer()) return v.get<int64_t>() == 0 || v.get<int64_t>() == 1;
    if (!v.is_string()) return false;
    static constexpr std::array<std::string_view, 12> kWords = {
        "true", "false", "1", "0", "yes", "no", "on", "off", "t", "f", "y", "n"};
    const std::string t =
        engine::text::ToLower(engine::text::Trim(v.get_ref<const std::string&>()));
    for (auto w : kWords)
        if (t == w) return true;
    return false;
}

bool IsWhole(const engine::Json& v, double lo, double hi) {
    if (v.is_boolean()) return false;
    auto d = Number(v);
    // A whole value may be written with a fraction part: 3.0 and "3.0" pass, 3.5 does not.
    return d && *d == std::floor(*d) && *d >= lo && *d <= hi;
}

}  // namespace

std::optional<std::string> RemoteConfigCheck::Problem(Config key, const engine::Json& value) {
    const BoxedValue def = DefaultValueAttribute::GetDefaultValue(key);
    const Type type = def.GetType();
    bool fits = false;
    switch (type) {
        case Type::Bool:
            fits = IsBool(value);
            break;
        case Type::Int:
            fits = IsWhole(value, std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max());
            break;
        case Type::Long:
            // 2^63 as a double is just past the range
            fits = IsWhole(value, -9223372036854775808.0, 9223372036854774784.0);
            break;
        case Type::Float: {
            auto d = value.is_boolean() ? std::nullopt : Number(value);
            // Number reads doubles, so 1e39 gets this far and is refused for exceeding the float
            // range.
            fits = d && std::fabs(*d) <= std::numeric_limits<float>::max();
            break;
        }
        case Type::Double:
            fits = !value.is_boolean() && Number(value).has_value();
            break;
        case Type::String:
            // Numbers, lists and objects pass too; only null is refused.
            fits = !value.is_null();
            break;
        // A default without a type leaves fits false, so no value is accepted.
        case Type::None:
            break;
    }
    if (fits) return std::nullopt;
    return Shown(value) + " is not " + (type == Type::Int ? "an " : "a ") +
           BoxedValue::TypeName(type) + " value";
}

std::vector<std::string> RemoteConfigCheck::Problems(const engine::Json& document) {
    std::vector<std::string> out;
    if (!document.is_object()) {
        out.push_back("the document is not a JSON object of settings");
        return out;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        auto key = ConfigFromName(it.key());
        if (!key) {
            out.push_back(it.key() + ": no setting has this name");
            continue;
        }
        if (auto problem = Problem(*key, it.value())) out.push_back(it.key() + ": " + *problem);
    }
    return out;
}

}  // namespace ThirdParty
