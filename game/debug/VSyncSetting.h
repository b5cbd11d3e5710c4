#pragma once

#include "platform/engine/Component.h"

namespace TavrikBattle {

// Asks for 60 frames a second when created, as the game is tuned for.
class VSyncSetting final : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
