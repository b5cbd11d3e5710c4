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
    static float Value();  // uniform in [0, 1], both ends included
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();
};

}  // namespace engine
