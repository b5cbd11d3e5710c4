#pragma once

namespace Utils {

// Which digit set a number on the screen is drawn with (see RichTextCovert). Values are
// fixed.
enum class TargetObjForUINum {
    AtkLevel = 0,
    AtkCoin = 1,
    DefLevel = 2,
    DefCoin = 3,
    Level = 4,
    Coin = 5,
    RewardCoin = 6,
    BonusResult = 7,
    Mysterious = 8,
    ItemBoxCoin = 9,
    BonusCombo = 10,
};

}  // namespace Utils
