/*
 * Checks how a number becomes a row of sprite tags and how one digit is taken out of a number. A
 * tag's index is the digit plus the base of the target's set, and the bases seen here are 0, 10,
 * 20 and 30.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/ui/RichTextCovert.h"

using Utils::RichTextCovert;
using Utils::TargetObjForUINum;

namespace {

TEST(RichTextCovertTest, DigitsAreSpritesOfTheTargetsSet) {
    struct Case {
        int num;
        TargetObjForUINum target;
        const char* text;
    };
    // For example 7 with base 20 gives 27, and 40 with base 30 gives 34 and then 30: the highest
    // digit comes first.
    const Case cases[] = {
        {0, TargetObjForUINum::Coin, "<sprite=10>"},
        {7, TargetObjForUINum::AtkLevel, "<sprite=27>"},
        {5, TargetObjForUINum::BonusCombo, "<sprite=5>"},
        {40, TargetObjForUINum::DefLevel, "<sprite=34><sprite=30>"},
        {123, TargetObjForUINum::Coin, "<sprite=11><sprite=12><sprite=13>"},
        {9, TargetObjForUINum::AtkCoin, "<sprite=9>"},
        {9, TargetObjForUINum::DefCoin, "<sprite=19>"},
        {9, TargetObjForUINum::Level, "<sprite=9>"},
        {9, TargetObjForUINum::RewardCoin, "<sprite=29>"},
        {9, TargetObjForUINum::BonusResult, "<sprite=39>"},
        {9, TargetObjForUINum::Mysterious, "<sprite=9>"},
        {9, TargetObjForUINum::ItemBoxCoin, "<sprite=9>"},
        // a negative number: its sign becomes a 0
        {-12, TargetObjForUINum::Coin, "<sprite=10><sprite=11><sprite=12>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextCovert::ConvertFontForStatusBtn(c.num, c.target), c.text) << c.num;
    // The colour goes into every tag, not once around the whole number.
    EXPECT_EQ(RichTextCovert::ConvertFontForStatusBtn(42, TargetObjForUINum::Coin, "#ff0000"),
              "<sprite=14 color=#ff0000><sprite=12 color=#ff0000>");
    // A value outside the enum falls back to base 0.
    EXPECT_EQ(RichTextCovert::SpriteBase(static_cast<TargetObjForUINum>(99)), 0);
}

TEST(RichTextCovertTest, NthDigitCountsFromTheUnits) {
    // Places count from 1: in 4096 the first is 6, the second 9, the third 0 and the fourth 4.
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(4096, 1), 6);
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(4096, 2), 9);
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(4096, 4), 4);
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(4096, 5), 0) << "past the first digit";
    // The sign is dropped, so -305 reads 5, 0, 3 from the units up.
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(-305, 2), 0);
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(-305, 3), 3);
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(0, 1), 0);
    // the smallest int has no positive twin in 32 bits: its digits all the same
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(INT_MIN, 1), 8);
    // INT_MIN is -2147483648, so its units digit is 8 and its tenth and highest digit is 2.
    EXPECT_EQ(RichTextCovert::GetNthDigitNum(INT_MIN, 10), 2);
}

}  // namespace
