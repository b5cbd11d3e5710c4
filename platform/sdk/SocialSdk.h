#pragma once

#include <functional>

namespace sdk {

// The social SDK on the desktop: a local stand-in that initialises on the next frame of the
// service system and counts app activations. It never covers the game with UI of its own, so
// the hide-game callback is kept but not called.
class SocialSdk {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete,
                     std::function<void(bool isGameShown)> onHideGame);
    static void ActivateApp();
    static int Activations();
    // Whether an init succeeds (tests try the failure).
    static void SetInitSucceeds(bool succeeds);
    static void Reset();
};

}  // namespace sdk
