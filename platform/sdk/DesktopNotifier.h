#pragma once

#include <string>

namespace sdk {

// Desktop notifications through libnotify, where a notification service runs on the session
// bus. Nothing is tried (and nothing autostarted) when the session has no bus.
class DesktopNotifier {
public:
    // Whether a notification service answers on the session bus.
    static bool ServiceRunning();
    // Shows one notification; false with the reason in *error when it cannot be shown.
    // `icon` is a file path or an icon name, or empty.
    static bool Show(const std::string& title, const std::string& text, const std::string& icon,
                     std::string* error);
};

}  // namespace sdk
