#pragma once

#include <string>

namespace engine {

// The code of the window and of the sound device (SDL2 and OpenGL through libepoxy) lives in a
// module of its own, libtavrik_window.so, loaded the first time a window or a sound device is
// asked for. A headless run never loads those libraries, and starts in half the time.
class WindowModule {
public:
    // The module's function `name` (loaded on first use), or null with the reason in `error`.
    static void* Symbol(const char* name, std::string* error);
};

// The same for the HTTP client and server of the remote configuration (cpp-httplib and
// OpenSSL), libtavrik_http.so, loaded the first time a document is fetched from a URL or
// served (see sdk::Http).
class HttpModule {
public:
    static void* Symbol(const char* name, std::string* error);
};

}  // namespace engine
