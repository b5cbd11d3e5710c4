#pragma once

#include <cstdint>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

// The one shared random generator. Seeded from the command line or by tests; the game itself
// never seeds it. Unseeded, it starts from the clock.
class Random {
public:
    static void InitState(uint32_t seed);
    // The seed the generator last started from (the clock's, when never seeded), so a part
    // that keeps a generator of its own can follow the run's seed without drawing from this one.
    static uint32_t Seed();
    static float Value();  // uniform in [0, 1], both ends included
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();
};

}  // namespace engine
