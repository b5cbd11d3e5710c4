#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Object.h"
#include "platform/tween/Easing.h"

namespace tween {

enum class LoopType {
    Restart,  // every loop runs from the start again
    Yoyo,     // every other loop runs backwards
};

// One running tween, shared by its Tween handles and the TweenSystem that advances it.
struct TweenState {
    // settings
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool hasTarget = false;
    engine::Ref<engine::Object> target;  // the tween stops silently once this is destroyed

    // what it does
    std::function<void()> onStart;           // first step after the delay: read start values
    std::function<void(float eased)> apply;  // write the value at this eased progress
    std::function<void()> onComplete;

    // progress
    int64_t createdFrame = 0;  // first advanced in the frame after this one
    double waited = 0;         // seconds of delay served
    double elapsed = 0;        // seconds of play after the delay
    bool started = false;
    bool active = true;
    bool paused = false;

    bool TargetLost() const { return hasTarget && !target; }
    // The progress at which the last loop ends (Yoyo with an even count ends at the start).
    float FinalProgress() const {
        return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
    }
};

}  // namespace tween
