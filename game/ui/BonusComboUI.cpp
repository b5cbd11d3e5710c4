/*
 * Shows one count at a time, either as a ready picture from _stepNums or, when there is none for
 * that count, as converted text in _richLabel. Each update hides both forms first, then turns on
 * at most one.
 */
#include "game/ui/BonusComboUI.h"

#include "game/ui/RichTextCovert.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

void BonusComboUI::UpdateRich(int count) {
    if (_richLabel) _richLabel->gameObject()->SetActive(false);
    for (ui::Image* step : _stepNums)
        if (step) step->gameObject()->SetActive(false);
    _text = std::to_string(count);
    UiTrace::TextChanged(gameObject(), _text);
    // Count 1 uses slot 0. With five pictures, count 5 takes slot 4 and count 6 goes to the label.
    // A count of 0 would wrap to a huge index, so count >= 1 is tested before the slot is read.
    const size_t index = static_cast<size_t>(count - 1);
    if (count >= 1 && _stepNums.size() >= static_cast<size_t>(count) && _stepNums[index]) {
        ui::Image* step = _stepNums[index];
        step->gameObject()->SetActive(true);
        tween::AnchorPosY(step->rectTransform(), kStepRiseY, kStepRiseSeconds);
        return;
    }
    if (!_richLabel) return;
    _richLabel->gameObject()->SetActive(true);
    _richLabel->SetText(Utils::RichTextCovert::ConvertFontForStatusBtn(
        count, Utils::TargetObjForUINum::BonusCombo));
    if (_richLabelScale) {
        const engine::Vector3 rest = _richLabelScale->LocalScale();
        _richLabelScale->SetLocalScale(rest * kPopScale);
        tween::Scale(_richLabelScale, rest, kPopSeconds);
    }
}

}  // namespace TavrikBattle
