/*
 * Judges the synthesiser by measuring its output rather than by comparing it with stored sound.
 * Tone and Noise return new buffers, while Filter, Distort, Delay, Fade and Normalize change the
 * buffer they are given and Add mixes one buffer into another. Pitch is read from zero crossings
 * and loudness from Peak and Rms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/Synth.h"

using namespace audio;

namespace {

constexpr int kRate = 44100;

// Upward zero crossings from frame `from` on: a pitch estimate that needs no FFT.
int Crossings(const Synth::Buffer& b, size_t from = 0) {
    int n = 0;
    // Starts at 1 at the earliest because each step reads the sample before it; an empty buffer
    // gives 0. Zero counts as not negative, so -1, 0, 0.5 is one crossing, not two.
    for (size_t i = std::max<size_t>(from, 1); i < b.size(); ++i)
        n += b[i - 1] < 0 && b[i] >= 0;
    return n;
}

Synth::Buffer Sine(float hz, float seconds = 0.5f) {
    return Synth(kRate).Tone(Waveform::Sine, seconds, Sweep::Hold(hz));
}

// At 441 Hz one cycle takes exactly 100 frames. The start of the first cycle has no sample before
// it and can't be counted, so the tolerance has to allow 440. Full-scale saw and triangle waves
// have the lowest RMS of the four, about 0.577, just above the limit.
TEST(SynthTest, OscillatorsRunAtTheirPitchAndStayInRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        const auto b = Synth(kRate).Tone(w, 1.0f, Sweep::Hold(441));
        ASSERT_EQ(b.size(), static_cast<size_t>(kRate));
        EXPECT_NEAR(Crossings(b), 441, 2) << static_cast<int>(w);
        EXPECT_LT(Synth::Peak(b), 1.2f) << static_cast<int>(w);
        EXPECT_GT(Synth::Rms(b), 0.5f) << static_cast<int>(w);
    }
}

TEST(SynthTest, PitchSweepsReachTheirTargetAndHold) {
    const auto b = Synth(kRate).Tone(Waveform::Sine, 1.0f, Sweep{200, 800, 0.5f, true});
    EXPECT_NEAR(Crossings(b, kRate / 2), 400, 3);  // the second half holds 800 Hz
    // From 100 to 400 Hz is two octaves, so the exponential midpoint is one octave up, at 200. The
    // linear one is 100 + 300 / 2 = 250.
    Sweep s{100, 400, 1, true};
    EXPECT_NEAR(s.At(0.5f, 1), 200, 1e-3);  // halfway in time, halfway in octaves
    s.exponential = false;
    EXPECT_NEAR(s.At(0.5f, 1), 250, 1e-3);
}

TEST(SynthTest, PartialsAboveTheAudibleRangeAreLeftOut) {
    const Partial partials[] = {{1, 1, 0}, {100, 1, 0}};  // the second one at 44 kHz
    const auto b = Synth(kRate).Tone(Waveform::Sine, 0.5f, Sweep::Hold(441), partials);
    // Only the 441 Hz partial should be heard: half a second of it holds 220.5 cycles.
    EXPECT_NEAR(Crossings(b), 220, 2);
}

TEST(SynthTest, EnvelopeStartsAndEndsSilentAndFollowsItsStages) {
    // Attack 0.1, decay 0.2, sustain level 0.5, release 0.2. At 0.2 s of a one-second sound the
    // decay is half done: 1 - 0.5 / 2 = 0.75. The release starts at 0.8, so 0.9 gives half of 0.5.
    const Envelope e{0.1f, 0.2f, 0.5f, 0.2f, 1};
    EXPECT_EQ(e.At(0, 1), 0.0f);
    EXPECT_NEAR(e.At(0.05f, 1), 0.5f, 1e-5);
    EXPECT_NEAR(e.At(0.1f, 1), 1.0f, 1e-5);
    EXPECT_NEAR(e.At(0.2f, 1), 0.75f, 1e-5);
    EXPECT_NEAR(e.At(0.6f, 1), 0.5f, 1e-5);  // sustained
    EXPECT_NEAR(e.At(0.9f, 1), 0.25f, 1e-5);
    EXPECT_EQ(e.At(1, 1), 0.0f);
    // The release shrinks from 0.2 to 0.1 and starts at 0.1, just as the attack reaches 1, so
    // halfway through it the level is 0.5.
    EXPECT_NEAR(e.At(0.15f, 0.2f), 0.5f, 1e-5);  // a short sound gets half its time to release
}

TEST(SynthTest, FiltersPassTheirBandAndCutTheRest) {
    struct Case {
        FilterKind kind;
        float cutoff;
        float passHz, cutHz;
    };
    const Case cases[] = {
        {FilterKind::LowPass, 300, 50, 8000},
        {FilterKind::HighPass, 3000, 12000, 100},
        {FilterKind::BandPass, 2000, 2000, 200},
        {FilterKind::BandPass, 2000, 2000, 15000},
    };
    const Synth synth(kRate);
    for (const Case& c : cases) {
        // Filter works in place, so each case needs fresh sines. An untouched one has an RMS near
        // 0.707.
        auto pass = Sine(c.passHz), cut = Sine(c.cutHz);
        synth.Filter(pass, c.kind, Sweep::Hold(c.cutoff), 2);
        synth.Filter(cut, c.kind, Sweep::Hold(c.cutoff), 2);
        EXPECT_GT(Synth::Rms(pass), 0.5f) << c.passHz;
        EXPECT_LT(Synth::Rms(cut), 0.15f) << c.cutHz;
    }
}

TEST(SynthTest, NoiseIsSeededAndPinkNoiseIsDarker) {
    Synth a(kRate, 5), b(kRate, 5), c(kRate, 6);
    const auto na = a.Noise(Waveform::WhiteNoise, 0.2f);
    EXPECT_EQ(na, b.Noise(Waveform::WhiteNoise, 0.2f));
    EXPECT_NE(na, c.Noise(Waveform::WhiteNoise, 0.2f));
    EXPECT_LE(Synth::Peak(na), 1.0f);

    // Pink noise moves less from one sample to the next: less energy up high.
    auto roughness = [](const Synth::Buffer& x) {
        // Adds up the steps between neighbouring samples. Dividing by the RMS cancels loudness,
        // but not length, so only buffers of equal duration can be compared.
        double d = 0;
        for (size_t i = 1; i < x.size(); ++i)
            d += std::fabs(x[i] - x[i - 1]);
        return d / Synth::Rms(x);
    };
    const auto pink = a.Noise(Waveform::PinkNoise, 0.2f);
    EXPECT_LT(roughness(pink), 0.5 * roughness(na));
}

TEST(SynthTest, DistortionKeepsThePeakAndFillsTheWave) {
    auto b = Sine(220);
    const float rms = Synth::Rms(b);
    Synth::Distort(b, 4);
    EXPECT_NEAR(Synth::Peak(b), 1.0f, 1e-3);
    // The sine's RMS of about 0.707 has to reach 0.85 while its peak stays at 1.
    EXPECT_GT(Synth::Rms(b), rms * 1.2f);
}

TEST(SynthTest, DelayRepeatsASoundFadingByTheFeedback) {
    const Synth synth(kRate);
    Synth::Buffer b(1000, 0.0f);
    b[0] = 1;
    // The time comes to 100 frames. The first echo has the 0.8 level, and each later one is the
    // previous times the 0.5 feedback: 0.4, then 0.2.
    synth.Delay(b, 100.0f / kRate, 0.5f, 0.8f);
    EXPECT_FLOAT_EQ(b[0], 1);
    EXPECT_FLOAT_EQ(b[100], 0.8f);
    EXPECT_FLOAT_EQ(b[200], 0.4f);
    EXPECT_FLOAT_EQ(b[300], 0.2f);
    EXPECT_EQ(b[150], 0.0f);
}

TEST(SynthTest, MixingPlacesLayersInTimeAndFadesEndOnZero) {
    const Synth synth(kRate);
    Synth::Buffer target(100, 0.0f), layer(60, 1.0f);
    // Starting at frame 50, only 50 of the layer's 60 samples fit in the target. Checking frames
    // 49 and 50 catches a start that is one frame off.
    synth.Add(target, layer, 0.5f, 50.0f / kRate);
    EXPECT_EQ(target[49], 0.0f);
    EXPECT_EQ(target[50], 0.5f);
    EXPECT_EQ(target[99], 0.5f);  // the rest falls past the end

    Synth::Buffer flat(1000, 1.0f);
    synth.Fade(flat, 100.0f / kRate, 100.0f / kRate);
    EXPECT_EQ(flat.front(), 0.0f);
    EXPECT_EQ(flat.back(), 0.0f);
    EXPECT_EQ(flat[500], 1.0f);
    Synth::Normalize(flat, 0.5f);
    EXPECT_FLOAT_EQ(Synth::Peak(flat), 0.5f);
}

}  // namespace
