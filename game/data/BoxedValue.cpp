/*
 * Converts a stored variant to the type a caller asks for. Each As specialization visits the held
 * alternative and picks a branch at compile time; the integer and floating targets share
 * IntegerFrom and FloatFrom, while bool and string have their own visitors. Text goes through
 * ParseWhole, and numbers become text through ShortestText. Failed parses and out-of-range
 * integers end in std::invalid_argument.
 */
#include "game/data/BoxedValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>
#include "platform/engine/Text.h"

namespace ThirdParty {

namespace {

using engine::text::EqualsIgnoreCase;
using engine::text::Trim;

[[noreturn]] void CannotRead(const std::string& text, const char* as) {
    throw std::invalid_argument("Cannot read \"" + text + "\" as " + as + ".");
}

// Succeeds only if the number uses up all the trimmed text: "12px" stops at the p and fails. By
// then out may already hold 12, so callers must test the result before using it.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so "+5" needs it removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

template <class N>
std::string ShortestText(N v) {
    std::array<char, 64> buf{};
    auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    (void)ec;
    return std::string(buf.data(), ptr);
}

// A fractional number as a whole number of type I: nearest, ties to even.
template <class I>
I RoundToWhole(double v, const char* as) {
    double r = std::nearbyint(v);
    // The upper bound is -min, a power of two that double holds exactly, whereas the int64_t
    // maximum would round up. For int, 2147483647.4 rounds to 2147483647 and passes, while
    // 2147483647.5 rounds to 2147483648 and throws. The check must precede the cast, which is
    // undefined for values out of range.
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<I>::min()) ||
        r >= -static_cast<double>(std::numeric_limits<I>::min()))
        throw std::invalid_argument("The number " + ShortestText(v) + " does not fit in " + as +
                                    ".");
    return static_cast<I>(r);
}

template <class I>
I IntegerFrom(const BoxedValue::Variant& v, const char* as) {
    return std::visit(
        [&](const auto& x) -> I {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<X, bool>) {
                // bool must be handled before the integral branch: it counts as integral, but
                // std::in_range does not accept it.
                return x ? 1 : 0;
            } else if constexpr (std::is_integral_v<X>) {
                if (!std::in_range<I>(x))
                    throw std::invalid_argument("The number " + std::to_string(x) +
                                                " does not fit in " + as + ".");
                return static_cast<I>(x);
            } else if constexpr (std::is_floating_point_v<X>) {
                return RoundToWhole<I>(static_cast<double>(x), as);
            } else {
                I out{};
                // Text is parsed directly as an integer, so "1.5" throws, although a stored number
                // 1.5 would round to 2.
                if (!ParseWhole(x, out)) CannotRead(x, as);
                return out;
            }
        },
        v);
}

template <class F>
F FloatFrom(const BoxedValue::Variant& v, const char* as) {
    return std::visit(
        [&](const auto& x) -> F {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<X, bool>) {
                return x ? 1 : 0;
            } else if constexpr (std::is_arithmetic_v<X>) {
                // Large integers can lose digits here: 16777217 becomes 16777216 as a float.
                return static_cast<F>(x);
            } else {
                F out{};
                if (!ParseWhole(x, out)) CannotRead(x, as);
                return out;
            }
        },
        v);
}

}  // namespace

template <>
bool BoxedValue::As<bool>() const {
    return std::visit(
        [](const auto& x) -> bool {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
                return false;
            } else if constexpr (std::is_arithmetic_v<X>) {
                return x != 0;
            } else {
                std::string_view t = Trim(x);
                // The words are tried before the number, so "TRUE" and "2" give true and "0" gives
                // false; "1.5" is not a whole number and throws.
                if (EqualsIgnoreCase(t, "true")) return true;
                if (EqualsIgnoreCase(t, "false")) return false;
                int64_t n = 0;
                if (ParseWhole(t, n)) return n != 0;
                CannotRead(x, "bool");
            }
        },
        value_);
}

template <>
int BoxedValue::As<int>() const {
    return IntegerFrom<int>(value_, "int");
}

template <>
int64_t BoxedValue::As<int64_t>() const {
    return IntegerFrom<int64_t>(value_, "long");
}

template <>
float BoxedValue::As<float>() const {
    return FloatFrom<float>(value_, "float");
}

template <>
double BoxedValue::As<double>() const {
    return FloatFrom<double>(value_, "double");
}

template <>
std::string BoxedValue::As<std::string>() const {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<X, bool>) {
                return x ? "true" : "false";
            } else if constexpr (std::is_arithmetic_v<X>) {
                // Formats in the held type without widening, so a float 0.1 prints as "0.1", not
                // with the extra digits of its double value.
                return ShortestText(x);
            } else {
                return x;
            }
        },
        value_);
}

std::string BoxedValue::ToDisplayString() const {
    switch (GetType()) {
        case Type::None:
            return "(none)";
        case Type::String:
            // The quotes tell the text "12" from the number 12.
            return "\"" + std::get<std::string>(value_) + "\"";
        default:
            return As<std::string>();
    }
}

const char* BoxedValue::TypeName(Type type) {
    switch (type) {
        case Type::None:
            return "none";
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Long:
            return "long";
        case Type::Float:
            return "float";
        case Type::Double:
            return "double";
        case Type::String:
            return "string";
    }
    // Reached only by a value cast from outside the enumeration.
    return "none";
}

}  // namespace ThirdParty
