/*
 * Pins down how config values change type. A BoxedValue remembers the type it was made of and
 * converts on request, throwing when text cannot be parsed or a number does not fit. A
 * RemoteConfigValue keeps text and offers every reading of it, falling back to false or zero
 * instead of throwing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/data/BoxedValue.h"
#include "game/data/RemoteConfigValue.h"

using ThirdParty::BoxedValue;
using ThirdParty::RemoteConfigValue;

namespace {

TEST(BoxedValueTest, KeepsTheTypeItWasMadeOf) {
    EXPECT_EQ(BoxedValue().GetType(), BoxedValue::Type::None);
    EXPECT_EQ(BoxedValue(true).GetType(), BoxedValue::Type::Bool);
    EXPECT_EQ(BoxedValue(3).GetType(), BoxedValue::Type::Int);
    EXPECT_EQ(BoxedValue(int64_t{3}).GetType(), BoxedValue::Type::Long);
    EXPECT_EQ(BoxedValue(3.0f).GetType(), BoxedValue::Type::Float);
    EXPECT_EQ(BoxedValue(3.0).GetType(), BoxedValue::Type::Double);
    // C++ would rather turn a string literal into bool than into std::string, so this guards
    // against a literal ending up as true.
    EXPECT_EQ(BoxedValue("x").GetType(), BoxedValue::Type::String);
    // Equality compares the type as well as the number.
    EXPECT_NE(BoxedValue(1), BoxedValue(int64_t{1}));
}

TEST(BoxedValueTest, ConvertsBetweenTheSupportedTypes) {
    EXPECT_EQ(BoxedValue(0.5).As<float>(), 0.5f);
    EXPECT_EQ(BoxedValue(2).As<float>(), 2.0f);
    EXPECT_EQ(BoxedValue(true).As<int>(), 1);
    EXPECT_TRUE(BoxedValue(-3).As<bool>());
    EXPECT_FALSE(BoxedValue(0.0f).As<bool>());
    EXPECT_EQ(BoxedValue(2.5).As<int>(), 2);  // nearest, ties to even
    // 3.5 is as near to 3 as to 4 and the even one wins; cutting off the fraction would give 3.
    EXPECT_EQ(BoxedValue(3.5f).As<int>(), 4);
    EXPECT_EQ(BoxedValue(int64_t{1} << 40).As<int64_t>(), int64_t{1} << 40);

    // The shortest text that reads back as the same float, not the digits of its double expansion.
    EXPECT_EQ(BoxedValue(0.2f).As<std::string>(), "0.2");
    EXPECT_EQ(BoxedValue(14.0f).As<std::string>(), "14");
    EXPECT_EQ(BoxedValue(-1).As<std::string>(), "-1");
    EXPECT_EQ(BoxedValue(false).As<std::string>(), "false");

    EXPECT_EQ(BoxedValue(" 42 ").As<int>(), 42);
    EXPECT_EQ(BoxedValue("-0.5").As<double>(), -0.5);
    EXPECT_TRUE(BoxedValue("TRUE").As<bool>());
    EXPECT_FALSE(BoxedValue("0").As<bool>());

    // An empty box converts to the zero value of the wanted type and does not throw.
    EXPECT_EQ(BoxedValue().As<int>(), 0);
    EXPECT_EQ(BoxedValue().As<std::string>(), "");
    EXPECT_FALSE(BoxedValue().As<bool>());
}

TEST(BoxedValueTest, ImpossibleConversionsThrow) {
    EXPECT_THROW(BoxedValue("abc").As<int>(), std::invalid_argument);
    // Text must be a whole number to become an int; only boxed numbers are rounded.
    EXPECT_THROW(BoxedValue("1.5").As<int>(), std::invalid_argument);
    EXPECT_THROW(BoxedValue("yes please").As<bool>(), std::invalid_argument);
    EXPECT_THROW(BoxedValue(int64_t{1} << 40).As<int>(), std::invalid_argument);
    // int64_t ends near 9.2e18, so 1e20 is refused rather than clamped.
    EXPECT_THROW(BoxedValue(1e20).As<int64_t>(), std::invalid_argument);
}

TEST(RemoteConfigValueTest, OffersEveryReadingOfItsText) {
    struct Case {
        const char* text;
        bool boolean;
        int64_t whole;
        double number;
    };
    const Case cases[] = {
        {"12", false, 12, 12.0},
        {"1", true, 1, 1.0},
        {"-3.75", false, -3, -3.75},
        {"true", true, 0, 0.0},
        {"On", true, 0, 0.0},
        {"", false, 0, 0.0},
        {"9223372036854775807", false, INT64_MAX, 9223372036854775807.0},
        {"1e30", false, 0, 1e30},
        {"abc", false, 0, 0.0},
    };
    // Whole readings drop the fraction towards zero, so -3.75 gives -3, and a number too large for
    // 64 bits, such as 1e30, gives 0 although its double reading works.
    for (const Case& c : cases) {
        RemoteConfigValue v(c.text);
        EXPECT_EQ(v.BooleanValue(), c.boolean) << c.text;
        EXPECT_EQ(v.LongValue(), c.whole) << c.text;
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.number) << c.text;
        EXPECT_EQ(v.StringValue(), c.text);
    }
}

TEST(RemoteConfigValueTest, MadeFromJsonValues) {
    EXPECT_EQ(RemoteConfigValue::FromJson(engine::Json("19:30")).StringValue(), "19:30");
    EXPECT_EQ(RemoteConfigValue::FromJson(engine::Json(1.5)).DoubleValue(), 1.5);
    EXPECT_TRUE(RemoteConfigValue::FromJson(engine::Json(true)).BooleanValue());
    // 4000000000 exceeds a 32-bit int, so the JSON number must pass through at full width.
    EXPECT_EQ(RemoteConfigValue::FromJson(engine::Json(4000000000LL)).LongValue(), 4000000000LL);
}

}  // namespace
