#pragma once

#include "platform/engine/Component.h"

namespace ui {
class Label;
}

namespace TavrikBattle {

// The gauge's percentage in digit sprites: one label per place (units, tens, hundreds), the
// leading zeros left empty, so 7 reads "7", 45 "45", 100 "100" and 0 a single "0".
class MysteriousGaugeNum : public engine::Component {
public:
    ui::Label* GaugeDigit1 = nullptr;  // units
    ui::Label* GaugeDigit2 = nullptr;  // tens
    ui::Label* GaugeDigit3 = nullptr;  // hundreds

    int PercentValue() const { return _percentValue; }
    void SetPercentValue(int value);

    // The digit of `value` at `digit` (1 units, 2 tens, 3 hundreds); any other place is 0.
    static int CalcDigitNum(int value, int digit);

    bool WantsFrameCallbacks() const override { return false; }

private:
    int _digit1 = 0, _digit2 = 0, _digit3 = 0;
    int _percentValue = 0;
};

}  // namespace TavrikBattle
