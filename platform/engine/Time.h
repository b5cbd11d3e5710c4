/*
 * Static accessors that read and write the clock of whichever runtime is current, keeping no state
 * of their own. Delta time and game time switch to the fixed-step values while the clock's
 * inFixedStep flag is set.
 */
#pragma once

#include "platform/engine/Runtime.h"

namespace engine {

// The clock of the current runtime.
struct Time {
    // Scaled seconds of this frame (the fixed step inside FixedUpdate and physics callbacks).
    static float DeltaTime() {
        const auto& c = Runtime::Current().GetClock();
        return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
    }
    static float UnscaledDeltaTime() { return Runtime::Current().GetClock().unscaledDeltaTime; }
    static float GameTime() {  // scaled seconds since start
        const auto& c = Runtime::Current().GetClock();
        // The clock counts in doubles, and the cast loses precision as time grows: past 131072
        // seconds, neighbouring floats are 1/64 s apart.
        return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
    }
    static float UnscaledTime() {
        return static_cast<float>(Runtime::Current().GetClock().unscaledTime);
    }
    static float TimeScale() { return Runtime::Current().GetClock().timeScale; }
    // A negative scale is stored as 0.
    static void SetTimeScale(float s) { Runtime::Current().GetClock().timeScale = s < 0 ? 0 : s; }
    static float FixedDeltaTime() { return Runtime::Current().GetClock().fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { Runtime::Current().GetClock().fixedDeltaTime = dt; }
    static int64_t FrameCount() { return Runtime::Current().GetClock().frameCount; }
    static int TargetFrameRate() { return Runtime::Current().GetClock().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { Runtime::Current().GetClock().targetFrameRate = fps; }
};

}  // namespace engine
