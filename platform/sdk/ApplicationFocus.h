#pragma once

#include <functional>

namespace sdk {

// Whether the app has the player's attention: the window reports focus gained and lost, and
// an app that closes loses it one last time. Listeners run on the main thread, in the order
// added.
class ApplicationFocus {
public:
    static bool HasFocus();
    // Tells the listeners when the focus changes (repeats of the same state are ignored).
    static void Set(bool hasFocus);
    static int AddListener(std::function<void(bool hasFocus)> listener);
    static void RemoveListener(int id);
};

}  // namespace sdk
