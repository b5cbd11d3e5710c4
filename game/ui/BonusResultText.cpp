/*
 * Turns two numbers into rich text: the broken-object count goes to its own label, the coins to
 * the inherited text.
 */
#include "game/ui/BonusResultText.h"

#include "game/ui/RichTextCovert.h"
#include "game/ui/UiTrace.h"
#include "platform/ui/Label.h"

namespace TavrikBattle {

using Utils::RichTextCovert;
using Utils::TargetObjForUINum;

void BonusResultText::SetBrokeObjText(const std::string& text) {
    // Compared before the copy is overwritten, so the trace hears only of real changes while the
    // label is set every time.
    const bool changed = text != _brokeObjText;
    _brokeObjText = text;
    if (!_brokeObjLabel) return;
    _brokeObjLabel->SetText(text);
    if (changed) UiTrace::TextChanged(_brokeObjLabel->gameObject(), text);
}

void BonusResultText::SetBrokeObjectNum(int num) {
    SetBrokeObjText(RichTextCovert::ConvertFontForStatusBtn(num, TargetObjForUINum::BonusResult));
}

void BonusResultText::SetCoinNum(int coin) {
    SetText(RichTextCovert::ConvertFontForStatusBtn(coin, TargetObjForUINum::Coin));
}

}  // namespace TavrikBattle
