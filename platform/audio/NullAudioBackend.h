#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Mixer.h"

namespace audio {

// One play as the null backend saw it.
struct PlayRecord {
    std::string clip;   // the clip's name
    int64_t frame = 0;  // the engine frame it was played in
    float time = 0;     // scaled game time then
    int source = 0;
    float gain = 0;  // volume scale times the source's gain (0 when muted)
};

// No device: every play is recorded, and voices advance by the real frame time, so what is
// sounding can be counted in headless runs and tests exactly as with a device.
class NullAudioBackend final : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;

    AudioBackendKind Kind() const override { return AudioBackendKind::Null; }

    void Play(int source, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
    void SetSourceGain(int source, float gain) override { mixer_.SetSourceGain(source, gain); }
    void StopSource(int source) override;
    void RemoveSource(int source) override;
    void BeginFrame(float realSeconds) override;
    void EndFrame() override {}

    int VoiceCount() const override { return mixer_.VoiceCount(); }
    int VoiceCount(int source) const override { return mixer_.VoiceCount(source); }

    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }

private:
    Mixer mixer_{kSampleRate, 1};
    std::vector<PlayRecord> plays_;
    double pendingFrames_ = 0;  // fraction of a sample frame carried to the next advance
    uint64_t nextVoice_ = 1;
};

}  // namespace audio
