#pragma once

namespace sdk {

// The haptics library's preset patterns.
enum class HapticTypes {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

const char* HapticTypeName(HapticTypes type);

}  // namespace sdk
