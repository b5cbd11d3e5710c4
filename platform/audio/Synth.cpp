/*
 * Generates and shapes mono float buffers at one sample rate. Silence, Tone and Noise create a
 * buffer from a length in seconds, the shaping methods edit it in place, and ToClip wraps the
 * result as a one-channel clip. Sweep::At and Envelope::At supply the value of a moving parameter
 * at each sample. Random and Noise advance the shared state_, so the order of their calls affects
 * the result. Filters start from silence on every call, so a sound has to be filtered as one
 * buffer.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace audio {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The usual two-sample polynomial correction at a waveform's jump, which removes most of the
// aliasing of naive square and saw waves. `t` is the phase in [0, 1), `dt` its step.
double PolyBlep(double t, double dt) {
    // Nonzero only within one step of the jump: -1 right at phase 0, nearing +1 just before phase
    // 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double WaveAt(Waveform wave, double phase, double dt, double duty) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Saw:
            // At phase 0 the naive value -1 is corrected to 0, the middle of the jump.
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Waveform::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // The square also falls at duty. Shifting the phase puts that edge at 0, where
            // PolyBlep expects a jump.
            v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            return v;
        }
        case Waveform::Triangle:
            // Starts at 0 and rises like the sine, peaking at a quarter. It has corners but no
            // jumps, so it needs no correction.
            if (phase < 0.25) return 4.0 * phase;
            if (phase < 0.75) return 2.0 - 4.0 * phase;
            return 4.0 * phase - 4.0;
        default:
            return 0.0;
    }
}
}  // namespace

float Sweep::At(float t, float total) const {
    // A sweep time of 0 covers the whole sound; a shorter one holds its end value afterwards.
    const float span = seconds > 0 ? seconds : total;
    const float x = span > 0 ? std::clamp(t / span, 0.0f, 1.0f) : 1.0f;
    // Halfway from 200 to 800 Hz this gives 400, the linear form 500. A zero or negative end has
    // no such ratio and falls through to linear.
    if (exponential && from > 0 && to > 0) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

float Envelope::At(float t, float total) const {
    if (t <= 0 || t >= total) return 0;
    const float k = std::max(curve, 0.01f);
    // Goes from 1 to 0, straight for a curve of 1 and faster at first for larger ones: halfway, a
    // curve of 2 leaves 0.25.
    auto fall = [k](float x) { return std::pow(1.0f - std::clamp(x, 0.0f, 1.0f), k); };
    auto beforeRelease = [&](float u) {
        // u is never negative, so a zero attack skips this division.
        if (u < attack) return u / attack;
        const float d = u - attack;
        if (decay <= 0) return sustain;
        return sustain + (1.0f - sustain) * fall(d / decay);
    };
    const float rel = std::min(release, 0.5f * total);  // a short sound still rises first
    const float releaseAt = total - rel;
    if (t < releaseAt) return beforeRelease(t);
    // The release starts from the level actually reached, so cutting the attack or decay short
    // causes no jump. With total 0.1, attack 0.2 and release 0.3, it starts at 0.05 s from 0.25.
    const float from = beforeRelease(releaseAt);
    return rel > 0 ? from * fall((t - releaseAt) / rel) : 0.0f;
}

Synth::Synth(int sampleRate, uint32_t seed) : sampleRate_(sampleRate) {
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate)
        throw std::invalid_argument("synth: sample rate out of range");
    Seed(seed);
}

size_t Synth::FramesFor(float seconds) const {
    // The negated test sends NaN as well as zero and negative times to 0 frames.
    if (!(seconds > 0)) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate_));
}

void Synth::Seed(uint32_t seed) {
    // Spread the seed so that nearby seeds give unrelated streams; never all zero.
    state_ = (static_cast<uint64_t>(seed) + 1) * 0x9E3779B97F4A7C15ull;
    // Zero would stay zero through every shift and xor, and Random would return 0 forever.
    if (state_ == 0) state_ = 1;
}

float Synth::Random() {
    // xorshift64*: small, fast and identical on every platform.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result is at least 0 and strictly below 1.
    return static_cast<float>(r >> 40) * (1.0f / 16777216.0f);
}

float Synth::Random(float low, float high) {
    return low + (high - low) * Random();
}

Synth::Buffer Synth::Silence(float seconds) const {
    return Buffer(FramesFor(seconds), 0.0f);
}

Synth::Buffer Synth::Tone(Waveform wave, float seconds, Sweep pitch,
                          std::span<const Partial> partials, float duty, float vibratoHz,
                          float vibratoDepth) const {
    Buffer out = Silence(seconds);
    if (wave == Waveform::WhiteNoise || wave == Waveform::PinkNoise) return out;
    const Partial single{};
    if (partials.empty()) partials = std::span<const Partial>(&single, 1);
    // Dividing by the sum of gains keeps partials that peak together near full scale: gains 1 and
    // 0.5 are divided by 1.5. Partials skipped for their pitch still count.
    float totalGain = 0;
    for (const Partial& p : partials)
        totalGain += std::fabs(p.gain);
    if (totalGain <= 0) return out;

    const double rate = sampleRate_;
    // Partials at or above this limit, 19845 Hz at 44.1 kHz, are left out because they would come
    // close to folding back as false tones.
    const double nyquistGuard = 0.45 * rate;
    const double dutyCycle = std::clamp(static_cast<double>(duty), 0.05, 0.95);
    std::vector<double> phases(partials.size(), 0.0);
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = static_cast<float>(n / rate);
        double hz = pitch.At(t, seconds);
        if (vibratoHz > 0 && vibratoDepth != 0)
            hz *= 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        double sum = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = partials[k];
            const double f = hz * p.ratio;
            const double dt = f / rate;
            if (f > 0 && f < nyquistGuard) {
                double v = WaveAt(wave, phases[k], dt, dutyCycle) * p.gain;
                // decay is the time in seconds to fall to about 37%.
                if (p.decay > 0) v *= std::exp(-t / p.decay);
                sum += v;
            }
            // The phase is accumulated, not computed from t, so a changing pitch bends the wave
            // without a jump. It runs on while a partial is too high to sound.
            phases[k] += dt;
            phases[k] -= std::floor(phases[k]);
        }
        out[n] = static_cast<float>(sum / totalGain);
    }
    return out;
}

Synth::Buffer Synth::Noise(Waveform color, float seconds) {
    Buffer out = Silence(seconds);
    float b0 = 0, b1 = 0, b2 = 0;
    for (float& s : out) {
        const float white = Random() * 2.0f - 1.0f;
        if (color == Waveform::PinkNoise) {
            // A three-pole approximation of a -3 dB/octave slope, good enough for effects.
            b0 = 0.99765f * b0 + white * 0.0990460f;
            b1 = 0.96300f * b1 + white * 0.2965164f;
            b2 = 0.57000f * b2 + white * 1.0526913f;
            s = (b0 + b1 + b2 + white * 0.1848f) * 0.25f;
        } else {
            s = white;
        }
    }
    return out;
}

void Synth::ApplyEnvelope(Buffer& buffer, const Envelope& envelope) const {
    // Taken from the real frame count, so the envelope ends with the buffer despite rounding.
    const float total = static_cast<float>(buffer.size()) / static_cast<float>(sampleRate_);
    for (size_t n = 0; n < buffer.size(); ++n)
        buffer[n] *= envelope.At(static_cast<float>(n) / static_cast<float>(sampleRate_), total);
}

void Synth::Filter(Buffer& buffer, FilterKind kind, Sweep cutoff, float q) const {
    const double rate = sampleRate_;
    const float total = static_cast<float>(buffer.size() / rate);
    auto hzAt = [&](size_t n) {
        // Applied at every sample, so a sweep that leaves the usable range is held at its limit.
        return std::clamp(static_cast<double>(cutoff.At(static_cast<float>(n / rate), total)), 10.0,
                          0.45 * rate);
    };
    if (kind == FilterKind::BandPass) {
        // Band pass with 0 dB at the centre; coefficients follow the sweep.
        const double quality = std::max(static_cast<double>(q), 0.1);
        // The last two inputs and outputs. They must be shifted oldest first, or a value would be
        // overwritten before it is passed on.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (size_t n = 0; n < buffer.size(); ++n) {
            const double w0 = kTwoPi * hzAt(n) / rate;
            const double alpha = std::sin(w0) / (2.0 * quality);
            const double a0 = 1.0 + alpha;
            const double b0 = alpha / a0, b2 = -alpha / a0;
            const double a1 = -2.0 * std::cos(w0) / a0, a2 = (1.0 - alpha) / a0;
            const double x = buffer[n];
            const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            buffer[n] = static_cast<float>(y);
        }
        return;
    }
    // Low and high pass share a one-pole filter that ignores q. The high pass is what remains
    // after subtracting the low part.
    double low = 0;
    for (size_t n = 0; n < buffer.size(); ++n) {
        // The share of the gap to the input closed per sample, about 0.133 for 1000 Hz at 44.1
        // kHz.
        const double a = 1.0 - std::exp(-kTwoPi * hzAt(n) / rate);
        low += a * (buffer[n] - low);
        buffer[n] = static_cast<float>(kind == FilterKind::LowPass ? low : buffer[n] - low);
    }
}

void Synth::Distort(Buffer& buffer, float drive) {
    if (!(drive > 0)) return;
    // Dividing by this keeps full scale at full scale while raising quieter samples: with drive 2,
    // 0.5 becomes about 0.79.
    const float norm = std::tanh(drive);
    for (float& s : buffer)
        s = std::tanh(drive * s) / norm;
}

void Synth::Delay(Buffer& buffer, float seconds, float feedback, float mix) const {
    const size_t d = FramesFor(seconds);
    // An echo that would begin past the end changes nothing. The buffer does not grow, so later
    // repeats are cut off.
    if (d == 0 || d >= buffer.size() || mix == 0) return;
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    Buffer line(buffer.size(), 0.0f);  // the signal going into the delay line
    for (size_t n = 0; n < buffer.size(); ++n) {
        const float echo = n >= d ? line[n - d] : 0.0f;
        // Feedback goes into the line, not the output. A click of 1 with mix 0.2 and feedback 0.3
        // echoes at 0.2, then 0.06.
        line[n] = buffer[n] + feedback * echo;
        buffer[n] += mix * echo;
    }
}

void Synth::Add(Buffer& target, const Buffer& source, float gain, float atSeconds) const {
    const size_t at = FramesFor(atSeconds);
    // The target keeps its size: whatever reaches past its end is dropped.
    for (size_t n = 0; n < source.size() && at + n < target.size(); ++n)
        target[at + n] += gain * source[n];
}

void Synth::Fade(Buffer& buffer, float inSeconds, float outSeconds) const {
    const size_t in = std::min(FramesFor(inSeconds), buffer.size());
    const size_t out = std::min(FramesFor(outSeconds), buffer.size());
    // A half cosine from 0 towards 1, passing 0.5 midway. With n = 0 the loops do not run, so
    // nothing is divided by zero.
    auto ramp = [](size_t i, size_t n) {
        return 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * static_cast<float>(i) /
                                      static_cast<float>(n));
    };
    for (size_t i = 0; i < in; ++i)
        buffer[i] *= ramp(i, in);
    // The last sample lands exactly on zero.
    for (size_t i = 0; i < out; ++i)
        buffer[buffer.size() - 1 - i] *= ramp(i, out);
}

void Synth::Normalize(Buffer& buffer, float peak) {
    const float p = Peak(buffer);
    // Silence has no peak to scale and stays as it is. Other buffers are scaled up as well as
    // down.
    if (p <= 0) return;
    const float scale = peak / p;
    for (float& s : buffer)
        s *= scale;
}

float Synth::Peak(const Buffer& buffer) {
    float p = 0;
    for (float s : buffer)
        p = std::max(p, std::fabs(s));
    return p;
}

float Synth::Rms(const Buffer& buffer) {
    if (buffer.empty()) return 0;
    // Summed in double so that small squares are not lost in a long buffer.
    double sum = 0;
    for (float s : buffer)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name, const Buffer& buffer) const {
    return AudioClip::FromFloats(std::move(name), sampleRate_, 1, buffer);
}

}  // namespace audio
