#include "game/ui/BonusResultText.h"

#include "game/ui/RichTextCovert.h"
#include "platform/ui/Label.h"

namespace TavrikBattle {

using Utils::RichTextCovert;
using Utils::TargetObjForUINum;

void BonusResultText::SetBrokeObjText(const std::string& text) {
    _brokeObjText = text;
    if (_brokeObjLabel) _brokeObjLabel->SetText(text);
}

void BonusResultText::SetBrokeObjectNum(int num) {
    SetBrokeObjText(RichTextCovert::ConvertFontForStatusBtn(num, TargetObjForUINum::BonusResult));
}

void BonusResultText::SetCoinNum(int coin) {
    SetText(RichTextCovert::ConvertFontForStatusBtn(coin, TargetObjForUINum::Coin));
}

}  // namespace TavrikBattle
