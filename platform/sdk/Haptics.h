#pragma once

#include <functional>

#include "platform/sdk/HapticTypes.h"

namespace sdk {

// Plays haptic presets: on a game controller's rumble when one is plugged in (the window
// installs that player), else as an information log line.
class Haptics {
public:
    using Player = std::function<void(HapticTypes)>;
    static void Play(HapticTypes type);
    static void SetPlayer(Player player);
    static int PlayCount();  // presets played since start, for tests and tools
};

}  // namespace sdk
