/*
 * Turns a backend kind into short text; everything but Sdl gives "null".
 */
#include "platform/audio/AudioBackend.h"

namespace audio {

const char* AudioBackendName(AudioBackendKind kind) {
    return kind == AudioBackendKind::Sdl ? "sdl" : "null";
}

}  // namespace audio
