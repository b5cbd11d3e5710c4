#pragma once

#include "platform/engine/Component.h"

namespace ui {
class Image;
}

namespace TavrikBattle {

class MysteriousGaugeNum;

// The mysterious bonus gauge: a filled bar and its percentage in digits.
class MysteriousGauge : public engine::Component {
public:
    ui::Image* FillImage = nullptr;
    MysteriousGaugeNum* _mysteriousGaugeNum = nullptr;

    int PercentValue() const { return _percentValue; }
    // The bar filled to value / 100 and the digits showing value.
    void SetPercentValue(int value);
    // The bar's fill amount alone (0..1); the digits stay as they are.
    float Value() const;
    void SetValue(float value);

    bool WantsFrameCallbacks() const override { return false; }

private:
    int _percentValue = 0;
};

}  // namespace TavrikBattle
