#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio {

enum class Waveform { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise };
enum class FilterKind { LowPass, HighPass, BandPass };

// A value moving from `from` to `to` over `seconds` (0: over the whole sound), then holding.
// Exponential moves suit pitch and cutoff (equal steps per octave); they fall back to linear
// when either end is not positive.
struct Sweep {
    float from = 0;
    float to = 0;
    float seconds = 0;
    bool exponential = true;

    static Sweep Hold(float value) { return {value, value, 0, false}; }
    float At(float t, float total) const;
};

// Attack to full level, decay to `sustain`, held until `release` before the end (at most half
// the sound), then down to silence exactly at the end, so an enveloped sound starts and ends at
// zero.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0;
    float release = 0.01f;
    float curve = 3;  // decay and release shape: 1 is a straight line, higher falls faster first

    float At(float t, float total) const;
};

// One component of a tone: `ratio` times the tone's pitch at `gain`, dying away with time
// constant `decay` seconds (0: no extra decay). Inharmonic ratios make bells and metal.
struct Partial {
    float ratio = 1;
    float gain = 1;
    float decay = 0;
};

// Sound building blocks on mono float buffers. Everything is deterministic: the noise comes
// from the synth's own seeded generator, never from the game's shared one.
class Synth {
public:
    using Buffer = std::vector<float>;

    explicit Synth(int sampleRate = 44100, uint32_t seed = 1);

    int SampleRate() const { return sampleRate_; }
    size_t FramesFor(float seconds) const;
    void Seed(uint32_t seed);
    float Random();  // uniform in [0, 1)
    float Random(float low, float high);

    // --- sources ---------------------------------------------------------------------------
    Buffer Silence(float seconds) const;
    // An oscillator following `pitch` (Hz). Square and saw are band-limited. `partials` sum
    // copies of the wave at other ratios (none: one at ratio 1); the result peaks near 1.
    // `duty` is the square's high fraction; vibrato wobbles the pitch by ±depth (a ratio).
    Buffer Tone(Waveform wave, float seconds, Sweep pitch, std::span<const Partial> partials = {},
                float duty = 0.5f, float vibratoHz = 0, float vibratoDepth = 0) const;
    // White noise, or pink-ish noise (-3 dB per octave) for WhiteNoise / PinkNoise.
    Buffer Noise(Waveform color, float seconds);

    // --- shaping, in place -----------------------------------------------------------------
    void ApplyEnvelope(Buffer& buffer, const Envelope& envelope) const;
    // One-pole low or high pass, or a resonant band pass (quality `q`), cutoff swept.
    void Filter(Buffer& buffer, FilterKind kind, Sweep cutoff, float q = 0.707f) const;
    // Soft saturation; `drive` above 1 grows crunchier, the peak level stays put.
    static void Distort(Buffer& buffer, float drive);
    // Echoes every `seconds`, each `feedback` times the last, mixed in at `mix`.
    void Delay(Buffer& buffer, float seconds, float feedback, float mix) const;
    // Adds `source` times `gain` into `target` from `atSeconds` on (what falls past the end of
    // `target` is dropped).
    void Add(Buffer& target, const Buffer& source, float gain, float atSeconds) const;
    // Raised-cosine fades at both ends.
    void Fade(Buffer& buffer, float inSeconds, float outSeconds) const;
    // Scales to the given peak (a silent buffer stays silent).
    static void Normalize(Buffer& buffer, float peak);

    static float Peak(const Buffer& buffer);
    static float Rms(const Buffer& buffer);

    std::shared_ptr<AudioClip> ToClip(std::string name, const Buffer& buffer) const;

private:
    int sampleRate_;
    uint64_t state_ = 0;
};

}  // namespace audio
