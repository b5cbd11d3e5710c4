#pragma once

namespace tween {

// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,  // the Back eases overshoot by about 10 %
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The one place the ease curves live: every tween, and any code that wants the same curves,
// calls Evaluate. Maps t in [0, 1] (clamped) to the eased progress: 0 at 0 and 1 at 1, in
// between possibly outside [0, 1] for the Back and Elastic eases.
class Easing {
public:
    static float Evaluate(Ease ease, float t);
};

}  // namespace tween
