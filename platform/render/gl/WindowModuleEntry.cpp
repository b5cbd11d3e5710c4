// What the window module (libtavrik_window.so) offers the rest of the game, by name: the
// OpenGL window backend, the SDL sound device and the debug panel. See engine::WindowModule.
#include <memory>
#include <string>

#include "platform/audio/SdlAudioBackend.h"
#include "platform/devpanel/DevPanel.h"
#include "platform/render/gl/GlBackend.h"

extern "C" {

// The window, or null with the reason in `error`. The caller owns it.
render::RenderBackend* tavrik_window_create_gl(const render::RenderOptions* options,
                                               std::string* error) {
    return render::CreateGlBackend(*options, error).release();
}

// The default sound output, open, or null with the reason in `error` (empty when there is no
// output device at all); `driver` names SDL's driver. The caller owns it.
audio::AudioBackend* tavrik_window_open_sound(std::string* error, std::string* driver) {
    auto sdl = std::make_unique<audio::SdlAudioBackend>();
    if (!sdl->Open(*error)) return nullptr;
    *driver = sdl->DriverName();
    return sdl.release();
}

// A debug panel, not yet attached to the window. The caller owns it.
devpanel::DebugPanel* tavrik_window_create_devpanel() {
    return new devpanel::DevPanel();
}
}
