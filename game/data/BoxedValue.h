#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace ThirdParty {

// One setting or saved value of any of the types the stores know: bool, int, long (64-bit),
// float, double or string; or nothing at all. Defaults, local values and remote values of the
// settings store are held in this form, and Data::SetValue takes one.
class BoxedValue {
public:
    enum class Type { None, Bool, Int, Long, Float, Double, String };
    using Variant = std::variant<std::monostate, bool, int, int64_t, float, double, std::string>;

    BoxedValue() = default;
    BoxedValue(bool v) : value_(v) {}
    BoxedValue(int v) : value_(v) {}
    BoxedValue(int64_t v) : value_(v) {}
    BoxedValue(float v) : value_(v) {}
    BoxedValue(double v) : value_(v) {}
    BoxedValue(std::string v) : value_(std::move(v)) {}
    BoxedValue(std::string_view v) : value_(std::string(v)) {}
    BoxedValue(const char* v) : value_(std::string(v)) {}

    Type GetType() const { return static_cast<Type>(value_.index()); }
    bool HasValue() const { return GetType() != Type::None; }
    const Variant& Value() const { return value_; }

    // The value converted to T (bool, int, int64_t, float, double or std::string):
    //   numbers and bools convert among each other (true is 1, any non-zero number is true;
    //   a fractional number becomes an integer by rounding to the nearest, ties to even);
    //   numbers and bools become their shortest decimal text ("1.5", "10", "true");
    //   text is parsed ("12", "-0.5", "true"/"false" in any case).
    // An empty value gives T's zero value. Text that does not parse, or a number outside the
    // range of T, throws std::invalid_argument.
    template <class T>
    T As() const {
        static_assert(sizeof(T) == 0,
                      "BoxedValue holds bool, int, int64_t, float, double or string");
        return T{};
    }

    // Display text: the value as As<std::string>() gives it, quoted for strings, "(none)" for
    // an empty value.
    std::string ToDisplayString() const;

    static const char* TypeName(Type type);

    bool operator==(const BoxedValue& other) const = default;

private:
    Variant value_;
};

template <>
bool BoxedValue::As<bool>() const;
template <>
int BoxedValue::As<int>() const;
template <>
int64_t BoxedValue::As<int64_t>() const;
template <>
float BoxedValue::As<float>() const;
template <>
double BoxedValue::As<double>() const;
template <>
std::string BoxedValue::As<std::string>() const;

}  // namespace ThirdParty
