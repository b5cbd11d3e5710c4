/*
 * Splits a percentage into three decimal digits and writes each to its own label as a sprite.
 */
#include "game/ui/MysteriousGaugeNum.h"

#include "game/ui/RichTextCovert.h"
#include "platform/ui/Label.h"

namespace TavrikBattle {

using Utils::RichTextCovert;
using Utils::TargetObjForUINum;

int MysteriousGaugeNum::CalcDigitNum(int value, int digit) {
    switch (digit) {
        case 1:
            return value % 10;
        case 2:
            return (value % 100) / 10;
        case 3:
            return (value % 1000) / 100;
        default:
            return 0;
    }
}

void MysteriousGaugeNum::SetPercentValue(int value) {
    _percentValue = value;
    _digit1 = CalcDigitNum(value, 1);
    _digit2 = CalcDigitNum(value, 2);
    _digit3 = CalcDigitNum(value, 3);
    // The digits are stored even when a label is missing, but then no label is changed.
    if (!GaugeDigit1 || !GaugeDigit2 || !GaugeDigit3) return;

    auto sprite = [](int d) {
        return RichTextCovert::ConvertFontForStatusBtn(d, TargetObjForUINum::Mysterious);
    };
    GaugeDigit1->SetText(sprite(_digit1));
    GaugeDigit2->SetText(sprite(_digit2));
    GaugeDigit3->SetText(sprite(_digit3));
    // The tens are cleared only when the hundreds are 0 too, so 100 keeps its middle zero. The
    // units are never cleared.
    if (_digit3 == 0) {
        GaugeDigit3->SetText("");
        if (_digit2 == 0) GaugeDigit2->SetText("");
    }
}

}  // namespace TavrikBattle
