#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class Transform;
}
namespace ui {
class Image;
class Label;
}  // namespace ui

namespace TavrikBattle {

// The popup of a bonus level's break count: a picture number for the first counts, rising,
// and past those the count in digit sprites with a pop. Its text is the count; a named popup
// reports it.
class BonusComboUI : public engine::Component {
public:
    static constexpr float kStepRiseY = 70;
    static constexpr float kStepRiseSeconds = 0.7f;
    static constexpr float kPopScale = 1.8f;
    static constexpr float kPopSeconds = 0.4f;

    std::string _text;
    ui::Label* _richLabel = nullptr;
    engine::Transform* _richLabelScale = nullptr;
    std::vector<ui::Image*> _stepNums;

    // count >= 1
    void UpdateRich(int count);

    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
