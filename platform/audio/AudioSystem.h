#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/System.h"

namespace audio {

// The frame system behind every AudioSource. The backend is chosen when the system is made:
// the null one when forced (ForceNullBackend, or TAVRIK_AUDIO=null in the environment), else
// SDL when an output device opens, else null, said in one info line ("No sound device:
// playing silently"). Plug it in with
// engine::Runtime::Current().EnsureSystem<audio::AudioSystem>(); an AudioSource does that itself.
//
// Voices run on real time: a pause (time scale 0) does not freeze a sound already playing.
class AudioSystem final : public engine::System {
public:
    // Opens the output device: its backend, or nothing with `error` saying why (empty when
    // there is simply no device).
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;

    AudioSystem();  // the SDL device
    explicit AudioSystem(const DeviceOpener& openDevice);
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // Headless runs and tests: systems made from now on never open a device.
    static void ForceNullBackend(bool on);
    static bool NullBackendForced();

    AudioBackendKind BackendKind() const { return backend_->Kind(); }
    AudioBackend& Backend() { return *backend_; }

    // Used by AudioSource.
    int AddSource() { return nextSource_++; }
    void Play(int source, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void SetSourceGain(int source, float gain) { backend_->SetSourceGain(source, gain); }
    void StopSource(int source) { backend_->StopSource(source); }
    void RemoveSource(int source) { backend_->RemoveSource(source); }

    int VoiceCount() const { return backend_->VoiceCount(); }
    int VoiceCount(int source) const { return backend_->VoiceCount(source); }

    // Every play so far when the null backend runs; empty with a device.
    std::span<const PlayRecord> Plays() const;
    void ClearPlays();

    void OnInput() override;
    void OnRender() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    int nextSource_ = 1;
};

}  // namespace audio
