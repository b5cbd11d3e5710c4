/*
 * Passes a percentage to a fill bar and to a digit display, either of which may be absent.
 */
#include "game/ui/MysteriousGauge.h"

#include "game/ui/MysteriousGaugeNum.h"
#include "platform/ui/Image.h"

namespace TavrikBattle {

void MysteriousGauge::SetPercentValue(int value) {
    _percentValue = value;
    if (FillImage) FillImage->SetFillAmount(static_cast<float>(value) / 100.0f);
    if (_mysteriousGaugeNum) _mysteriousGaugeNum->SetPercentValue(value);
}

float MysteriousGauge::Value() const {
    return FillImage ? FillImage->FillAmount() : 0.0f;
}

// Leaves the stored percentage unchanged too, so PercentValue can differ from the bar.
void MysteriousGauge::SetValue(float value) {
    if (FillImage) FillImage->SetFillAmount(value);
}

}  // namespace TavrikBattle
