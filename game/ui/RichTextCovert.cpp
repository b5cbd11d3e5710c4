#include "game/ui/RichTextCovert.h"

#include <cstdint>
#include <iterator>

namespace Utils {

namespace {
// The bases of the targets up to BonusResult; every later target uses 0.
constexpr int kBases[] = {20, 0, 30, 10, 0, 10, 20, 30};
}  // namespace

int RichTextCovert::SpriteBase(TargetObjForUINum target) {
    const int i = static_cast<int>(target);
    return i >= 0 && i < static_cast<int>(std::size(kBases)) ? kBases[i] : 0;
}

std::string RichTextCovert::ConvertFontForStatusBtn(int num, TargetObjForUINum target,
                                                    const std::string& textColor) {
    const std::string s = std::to_string(num);
    const int n = static_cast<int>(s.size());
    if (n == 0) return "";
    const int base = SpriteBase(target);
    std::string out;
    for (int k = 1; k <= n; ++k) {
        out += "<sprite=";
        out += std::to_string(GetNthDigitNum(num, n - k + 1) + base);
        if (!textColor.empty()) out += " color=" + textColor;
        out += ">";
    }
    return out;
}

int RichTextCovert::GetNthDigitNum(int num, int digit) {
    // the magnitude in 64 bits: the smallest int has none of its own
    int64_t a = num < 0 ? -static_cast<int64_t>(num) : num;
    if (a <= 0) return 0;
    for (int i = 1; i < digit; ++i) {
        if (a <= 9) return 0;
        a /= 10;
    }
    return static_cast<int>(a % 10);
}

}  // namespace Utils
