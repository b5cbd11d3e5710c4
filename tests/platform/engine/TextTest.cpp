/*
 * Pins down the trimming and case-folding helpers with small strings and their exact results.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Text.h"

namespace {

using namespace engine::text;

TEST(TextTest, TrimDropsEveryKindOfWhiteSpaceAtBothEndsOnly) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""}, {" \t\n\r\v\f", ""}, {"  1.5 ", "1.5"}, {"\ta b\n", "a b"}, {"x", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Trim(c.in), c.out) << "'" << c.in << "'";
}

TEST(TextTest, CaseFoldingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(ToLower("TrUe 1_Z"), "true 1_z");
    EXPECT_EQ(ToLower("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // UTF-8 bytes pass as they are
    EXPECT_TRUE(EqualsIgnoreCase("FALSE", "false"));
    // One string being the start of the other isn't enough; the lengths have to agree as well.
    EXPECT_FALSE(EqualsIgnoreCase("false", "fals"));
    EXPECT_FALSE(EqualsIgnoreCase("on", "of"));
}

}  // namespace
