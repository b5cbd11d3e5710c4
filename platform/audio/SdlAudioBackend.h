#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Mixer.h"

namespace audio {

// One-shots on the default output device through SDL's audio callback.
//
// The game asks for sounds on the main thread; the callback mixes on SDL's audio thread. They
// meet only at a short mutex that swaps lists: once a frame EndFrame hands over the requests of
// that frame and takes back the voices that ended, and each callback takes the requests and
// gives back its ended voices. Clips are therefore released on the main thread, and the
// callback itself neither allocates (in the steady state) nor waits on game work.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 512;  // about 12 ms at 44.1 kHz

    // No device yet: Mix can be driven by hand (tests do).
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the default output device and starts the callback. False when there is none to
    // open: `error` is empty when the driver lists no output device at all, else it says why
    // opening failed.
    bool Open(std::string& error);
    bool IsOpen() const { return device_ != 0; }
    const std::string& DriverName() const { return driver_; }

    AudioBackendKind Kind() const override { return AudioBackendKind::Sdl; }

    void Play(int source, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
    void SetSourceGain(int source, float gain) override;
    void StopSource(int source) override;
    void RemoveSource(int source) override;
    void BeginFrame(float) override {}
    void EndFrame() override;

    // Voices handed over and not yet reported ended by the audio thread.
    int VoiceCount() const override { return static_cast<int>(live_.size()); }
    int VoiceCount(int source) const override;

    // The audio callback's work: takes the requests handed over so far, then overwrites
    // `frames` interleaved stereo frames. Called on the audio thread once the device is open.
    void Mix(float* out, int frames);

private:
    struct Command {
        enum class Kind { Play, SetGain, Stop, Remove };
        Kind kind = Kind::Play;
        int source = 0;
        uint64_t voice = 0;
        float gain = 0;
        std::shared_ptr<const AudioClip> clip;
    };

    static void Callback(void* self, uint8_t* stream, int bytes);
    void Apply(Command& command);
    void Close();

    // Main thread only.
    std::vector<Command> pending_;
    std::vector<Mixer::Voice> released_;
    std::vector<std::pair<uint64_t, int>> live_;  // voice id, source
    uint64_t nextVoice_ = 1;

    // Shared, under mutex_.
    std::mutex mutex_;
    std::vector<Command> inbox_;
    std::vector<Mixer::Voice> retired_;

    // Audio thread only (or whoever calls Mix while no device is open).
    Mixer mixer_{kSampleRate, kChannels};
    std::vector<Command> applying_;

    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    bool deviceLost_ = false;
    std::string driver_;
};

}  // namespace audio
