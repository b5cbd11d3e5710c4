#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace audio {

enum class AudioBackendKind { Null, Sdl };

const char* AudioBackendName(AudioBackendKind kind);  // "null", "sdl"

// Where one-shots go: the SDL device or nowhere (the null backend, which records them).
// Called on the main thread only. A source is an AudioSource's id; its gain (volume, 0 when
// muted) applies to all its voices, the ones already sounding included.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual AudioBackendKind Kind() const = 0;

    virtual void Play(int source, std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
    virtual void SetSourceGain(int source, float gain) = 0;
    virtual void StopSource(int source) = 0;    // its voices fade out at once
    virtual void RemoveSource(int source) = 0;  // stopped and forgotten

    // First thing in a frame: `realSeconds` have passed since the last one.
    virtual void BeginFrame(float realSeconds) = 0;
    // Last audio work of a frame: this frame's requests go to the device together.
    virtual void EndFrame() = 0;

    virtual int VoiceCount() const = 0;
    virtual int VoiceCount(int source) const = 0;
};

}  // namespace audio
