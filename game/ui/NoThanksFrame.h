#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace ui {
class Image;
}

namespace TavrikBattle {

// The frame of the decline button of the won screen: its base picture, and the one it shows
// once the reward was taken with an ad (the decline has become the way on).
class NoThanksFrame : public engine::Component {
public:
    ui::Image* TargetImage = nullptr;
    std::string BaseImage;  // sprite names
    std::string AfterImage;

    void SetAfterRewardImage();
    void SetBaseImage();

    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
