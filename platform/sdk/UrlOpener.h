#pragma once

#include <optional>
#include <string>

namespace sdk {

// Opens a web page in the desktop's browser or store app: the desktop's opener (xdg-open) is
// started with execvp and the URL as its one argument, never through a shell. Only https URLs
// without spaces, control or shell characters are opened; any other is refused with a warning.
class UrlOpener {
public:
    // Nothing when `url` may be opened, else why not.
    static std::optional<std::string> Refusal(const std::string& url);
    // False (with a warning) when refused or when the opener cannot be started.
    static bool Open(const std::string& url);
    // The program started with the URL ("xdg-open"); tests put a recorder in its place. An
    // empty one starts nothing: headless runs check and log the address only.
    static void SetOpener(std::string program);
};

}  // namespace sdk
