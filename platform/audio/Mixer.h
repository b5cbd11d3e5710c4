#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio {

// Sums every sounding one-shot into an interleaved float buffer. Plain data and no locks: the
// SDL backend runs it on the audio thread, the null backend advances it without output, and
// tests call it directly.
//
// Each voice belongs to a source (an AudioSource's id) whose gain (volume, 0 when muted) applies
// to all its voices, the ones already sounding included. Gain changes and stops ramp over a few
// milliseconds so they never click. The sum goes through a soft clip, so overlapping loud clips
// saturate gently instead of wrapping or clipping hard.
class Mixer {
public:
    static constexpr int kMaxVoices = 32;  // past this the oldest voice is faded out
    static constexpr float kRampSeconds = 0.005f;
    static constexpr float kSoftClipKnee = 0.8f;  // below this level the sum passes untouched

    struct Voice {
        uint64_t id = 0;
        int source = 0;
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;       // the play's own volume scale
        float applied = 0;    // the gain in effect, ramping toward gain * source gain
        double position = 0;  // in clip frames
        double step = 1;      // clip frames per output frame
        bool stopping = false;
    };

    explicit Mixer(int sampleRate = 44100, int channels = 2);

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    void Play(uint64_t id, int source, std::shared_ptr<const AudioClip> clip, float gain);
    void SetSourceGain(int source, float gain);
    float SourceGain(int source) const;  // 1 for a source never set
    // Fades out every voice of the source.
    void StopSource(int source);
    // Stops its voices and forgets its gain (the source is gone).
    void RemoveSource(int source);

    // Overwrites `frames` interleaved frames of Channels() samples.
    void Mix(float* out, int frames);
    // Advances every voice by `frames` without producing sound.
    void Skip(int64_t frames);

    // Voices sounding (not counting ones fading out after a stop).
    int VoiceCount() const;
    int VoiceCount(int source) const;

    // Voices that ended, were stopped or were stolen since the owner last emptied this list.
    // The owner takes them (the SDL backend releases their clips on the main thread).
    std::vector<Voice>& Finished() { return finished_; }

    static float SoftClip(float x);

private:
    float TargetGain(const Voice& v) const;
    // Adds one voice into `out`; true when it has ended.
    bool Render(Voice& v, float* out, int frames) const;
    void Retire(size_t index);
    void MakeRoom();

    int sampleRate_;
    int channels_;
    float rampPerFrame_;
    std::vector<Voice> voices_;
    std::vector<Voice> finished_;
    std::vector<std::pair<int, float>> sourceGains_;
};

}  // namespace audio
