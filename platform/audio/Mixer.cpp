/*
 * Keeps a list of playing voices and sums them into float blocks, resampling each clip to the
 * output rate. Gain changes and stops only alter what a voice ramps toward; Mix does the ramping,
 * moves ended voices to the finished list and soft-clips the sum. Skip moves the same voices
 * forward without reading samples. Nothing here locks, so calls must not overlap, and the owner
 * has to empty the finished list or it keeps growing and holding clips.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace audio {

namespace {
float SaneGain(float g) {
    return g > 0 ? g : 0;
}  // NaN and negatives are silence

// Clamping at the target lets a fade land exactly on 0, which Render tests for to end a stopped
// voice.
float MoveToward(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}
}  // namespace

Mixer::Mixer(int sampleRate, int channels)
    : sampleRate_(sampleRate),
      channels_(channels),
      rampPerFrame_(1.0f / (kRampSeconds * static_cast<float>(sampleRate))) {
    if (sampleRate <= 0 || channels < 1 || channels > 2)
        throw std::invalid_argument("mixer: bad output format");
    // Room for the voice limit plus the ones fading out, so the audio thread never allocates.
    voices_.reserve(2 * kMaxVoices);
    finished_.reserve(4 * kMaxVoices);
    sourceGains_.reserve(16);
}

void Mixer::Play(uint64_t id, int source, std::shared_ptr<const AudioClip> clip, float gain) {
    if (!clip || clip->Frames() == 0) return;
    MakeRoom();
    Voice v;
    v.id = id;
    v.source = source;
    v.gain = SaneGain(gain);
    // A 22050 Hz clip in a 44100 Hz mix steps 0.5 clip frames per output frame, so it lasts its
    // proper time at its proper pitch.
    v.step = static_cast<double>(clip->SampleRate()) / sampleRate_;
    v.clip = std::move(clip);
    v.applied = TargetGain(v);  // a clip starts at its own level; its first samples fade in
    voices_.push_back(std::move(v));
}

// Voices stay in play order, so the first one not stopping is the oldest. With 32 sounding, one
// starts to fade and the new voice brings the count back to 32. Fading voices still take up slots;
// at 64 entries the front one is dropped at once, so the caller's push_back stays within the
// reserved space.
void Mixer::MakeRoom() {
    int sounding = 0;
    for (const Voice& v : voices_)
        sounding += v.stopping ? 0 : 1;
    if (sounding >= kMaxVoices) {
        for (Voice& v : voices_)
            if (!v.stopping) {
                v.stopping = true;  // the oldest sounding voice
                break;
            }
    }
    if (voices_.size() >= 2 * kMaxVoices) Retire(0);  // out of room even for fades: cut it
}

void Mixer::SetSourceGain(int source, float gain) {
    gain = SaneGain(gain);
    for (auto& [id, g] : sourceGains_)
        if (id == source) {
            g = gain;
            return;
        }
    sourceGains_.emplace_back(source, gain);
}

// Only marks the voices; they stay listed until their fade ends. The mark is never cleared, so a
// later gain change cannot bring them back.
void Mixer::StopSource(int source) {
    for (Voice& v : voices_)
        if (v.source == source) v.stopping = true;
}

void Mixer::RemoveSource(int source) {
    StopSource(source);
    // Dropping the gain does not disturb the fades: a stopping voice targets 0 without looking up
    // its source, whose gain would now read as 1.
    std::erase_if(sourceGains_, [&](const auto& e) { return e.first == source; });
}

float Mixer::SourceGain(int source) const {
    for (const auto& [id, g] : sourceGains_)
        if (id == source) return g;
    return 1;
}

float Mixer::TargetGain(const Voice& v) const {
    return v.stopping ? 0.0f : v.gain * SourceGain(v.source);
}

// Moving the voice keeps its clip reference alive for the owner to release. The erase shifts later
// voices down, so a loop must look at the same index again, and it preserves the play order
// MakeRoom depends on.
void Mixer::Retire(size_t index) {
    finished_.push_back(std::move(voices_[index]));
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Mixer::Render(Voice& v, float* out, int frames) const {
    const AudioClip& clip = *v.clip;
    const int64_t length = clip.Frames();
    const int clipChannels = clip.Channels();
    // The samples once per voice, not through the clip's lazy read at every sample.
    const int16_t* samples = clip.Samples().data();
    const auto sample = [samples, clipChannels](int64_t frame, int channel) {
        return samples[frame * clipChannels + channel] * (1.0f / 32768.0f);
    };
    // Fixed for the whole block, since gains and stops cannot change while it renders.
    const float target = TargetGain(v);
    for (int f = 0; f < frames; ++f) {
        if (v.position >= static_cast<double>(length)) return true;
        // Only a stopped voice ends at zero gain. A muted one keeps advancing silently and is
        // heard from its current place when unmuted.
        if (v.stopping && v.applied <= 0) return true;
        // Linear interpolation: position 2.25 reads frames 2 and 3 and takes a quarter of the way
        // between them. The last frame blends toward 0, as it has no successor.
        const auto i = static_cast<int64_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(i));
        const bool hasNext = i + 1 < length;
        v.applied = MoveToward(v.applied, target, rampPerFrame_);
        float* frame = out + static_cast<ptrdiff_t>(f) * channels_;
        for (int ch = 0; ch < channels_; ++ch) {
            float s;
            if (clipChannels == channels_ || clipChannels == 1) {
                const int c = clipChannels == 1 ? 0 : ch;
                const float a = sample(i, c);
                const float b = hasNext ? sample(i + 1, c) : 0.0f;
                s = a + (b - a) * frac;
            } else {  // a stereo clip into a mono output: the average of both sides
                const float a = 0.5f * (sample(i, 0) + sample(i, 1));
                const float b = hasNext ? 0.5f * (sample(i + 1, 0) + sample(i + 1, 1)) : 0.0f;
                s = a + (b - a) * frac;
            }
            frame[ch] += s * v.applied;
        }
        v.position += v.step;
    }
    // Catches a voice that ends exactly at the block's edge, so it retires now rather than in the
    // next block.
    return v.position >= static_cast<double>(length) || (v.stopping && v.applied <= 0);
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * channels_, 0.0f);
    for (size_t i = 0; i < voices_.size();) {
        if (Render(voices_[i], out, frames))
            Retire(i);
        else
            ++i;
    }
    for (ptrdiff_t i = 0, n = static_cast<ptrdiff_t>(frames) * channels_; i < n; ++i)
        out[i] = SoftClip(out[i]);
}

// With no output there is no click to avoid, so gains jump to their targets and stopped voices
// retire without a ramp.
void Mixer::Skip(int64_t frames) {
    if (frames <= 0) return;
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        v.applied = TargetGain(v);
        v.position += v.step * static_cast<double>(frames);
        if (v.stopping || v.position >= static_cast<double>(v.clip->Frames()))
            Retire(i);
        else
            ++i;
    }
}

int Mixer::VoiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

int Mixer::VoiceCount(int source) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return !v.stopping && v.source == source;
    }));
}

// The curve leaves the knee with slope 1, so there is no corner, and flattens toward 1. An input
// of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
float Mixer::SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= kSoftClipKnee) return x;
    constexpr float room = 1.0f - kSoftClipKnee;
    const float y = kSoftClipKnee + room * std::tanh((a - kSoftClipKnee) / room);
    return std::copysign(y, x);
}

}  // namespace audio
