#pragma once

#include <string>

#include "game/ui/TargetObjForUINum.h"

namespace Utils {

// Numbers on the screen are rows of digit sprites in a rich text label, not text: the digit d
// of a number is the sprite base + d of the label's sheet, the base chosen by the target.
class RichTextCovert {
public:
    // The index of the digit 0 of a target's digit set.
    static int SpriteBase(TargetObjForUINum target);
    // One "<sprite=N>" tag per digit of num, left to right, each with " color=" and textColor
    // when textColor is not empty; a negative number gets a 0 in place of its sign.
    static std::string ConvertFontForStatusBtn(int num, TargetObjForUINum target,
                                               const std::string& textColor = "");
    // The digit of |num| at a place (1 = units); 0 past its first digit.
    static int GetNthDigitNum(int num, int digit);
};

}  // namespace Utils
