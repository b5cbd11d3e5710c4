/*
 * Tests the Mixer with constant-level clips, so an output sample can be worked out by adding and
 * multiplying. Play takes a voice id, a source id, a clip and a scale; Mix or Skip moves the
 * voices forward, and voices that are over turn up in Finished() by id. A voice told to stop
 * leaves VoiceCount at once but reaches Finished only after its fade, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

using namespace audio;

namespace {

// A clip holding one level for `frames` frames.
std::shared_ptr<const AudioClip> Level(float level, int frames, int rate = 44100) {
    std::vector<float> samples(static_cast<size_t>(frames), level);
    return AudioClip::FromFloats("level", rate, 1, samples);
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
    // Output is interleaved, so the buffer needs one float per frame and channel.
    std::vector<float> out(static_cast<size_t>(frames * mixer.Channels()));
    mixer.Mix(out.data(), frames);
    return out;
}

// The length of a gain ramp at 44100 Hz, with two frames to spare for the fraction that the cast
// cuts off.
constexpr int kRampFrames = static_cast<int>(Mixer::kRampSeconds * 44100) + 2;

TEST(MixerTest, OverlappingClipsSum) {
    Mixer mixer(44100, 1);
    mixer.Play(1, 1, Level(0.25f, 100), 1);
    mixer.Play(2, 1, Level(0.125f, 50), 1);
    EXPECT_EQ(mixer.VoiceCount(), 2);
    auto out = MixFrames(mixer, 120);
    // The first frame already has the full 0.25 + 0.125: a new voice starts at its gain without
    // fading in. The shorter clip is last heard in frame 49, the longer in frame 99.
    EXPECT_NEAR(out[0], 0.375f, 1e-4);
    EXPECT_NEAR(out[49], 0.375f, 1e-4);
    EXPECT_NEAR(out[50], 0.25f, 1e-4);
    EXPECT_NEAR(out[99], 0.25f, 1e-4);
    EXPECT_EQ(out[100], 0.0f);
    EXPECT_EQ(out[119], 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(MixerTest, VolumeScaleAndSourceGainMultiply) {
    Mixer mixer(44100, 1);
    // Set before the source has any voice, so the mixer must remember it for later plays. The
    // result is 0.5 * 0.5 * 0.5 = 0.125.
    mixer.SetSourceGain(7, 0.5f);
    mixer.Play(1, 7, Level(0.5f, 10), 0.5f);
    EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.125f, 1e-4);
}

TEST(MixerTest, LoudSumsAreLimitedInsteadOfClipped) {
    Mixer mixer(44100, 2);
    // Six voices at 0.9 add up to 5.4, far over full scale, yet the output has to stay between the
    // knee and 1.
    for (int i = 0; i < 6; ++i)
        mixer.Play(static_cast<uint64_t>(i + 1), 1, Level(0.9f, 100), 1);
    auto out = MixFrames(mixer, 100);
    for (float s : out) {
        EXPECT_LE(s, 1.0f);
        EXPECT_GT(s, Mixer::kSoftClipKnee);
    }
}

TEST(MixerTest, SoftClipPassesQuietLevelsAndSaturatesSmoothly) {
    // Up to and including the knee the value must come back exactly, not just nearly.
    for (float x : {0.0f, 0.3f, -0.5f, Mixer::kSoftClipKnee, -Mixer::kSoftClipKnee})
        EXPECT_EQ(Mixer::SoftClip(x), x);
    float last = Mixer::SoftClip(0);
    for (float x = 0.001f; x < 20; x += 0.001f) {
        const float y = Mixer::SoftClip(x);
        EXPECT_GE(y, last) << x;            // never folds back
        // The input grows by 0.001 a step, so a slope of at most 1 stays under this limit; the
        // extra 0.0001 is for float rounding.
        EXPECT_LE(y - last, 0.0011f) << x;  // no jump at the knee
        EXPECT_LE(y, 1.0f) << x;
        EXPECT_EQ(Mixer::SoftClip(-x), -y);
        last = y;
    }
}

TEST(MixerTest, VoiceEndsAfterItsLengthAtAnyClipRate) {
    struct Case {
        int clipRate;
        int clipFrames;
        int outputFrames;
    };
    // Output frames are clip frames * 44100 / clip rate: 441 frames at 22050 Hz last 882, and 882
    // frames at 88200 Hz last 441.
    for (Case c : {Case{44100, 441, 441}, Case{22050, 441, 882}, Case{88200, 882, 441}}) {
        Mixer mixer(44100, 1);
        mixer.Play(1, 1, Level(0.5f, c.clipFrames, c.clipRate), 1);
        // Stops one frame short of the end, so the voice must still be there; the single frame
        // mixed afterwards must finish it. This catches an error of one frame in either direction.
        auto out = MixFrames(mixer, c.outputFrames - 1);
        EXPECT_EQ(mixer.VoiceCount(), 1) << c.clipRate;
        EXPECT_NEAR(out.back(), 0.5f, 0.02f) << c.clipRate;
        MixFrames(mixer, 1);
        EXPECT_EQ(mixer.VoiceCount(), 0) << c.clipRate;
        ASSERT_EQ(mixer.Finished().size(), 1u);
        EXPECT_EQ(mixer.Finished()[0].id, 1u);
        EXPECT_EQ(MixFrames(mixer, 10)[0], 0.0f);
    }
}

TEST(MixerTest, MonoClipsReachBothStereoSidesAndStereoClipsFoldToMono) {
    Mixer stereo(44100, 2);
    stereo.Play(1, 1, Level(0.25f, 4), 1);
    auto out = MixFrames(stereo, 1);
    // A mono clip goes to both sides at full level instead of being split between them.
    EXPECT_NEAR(out[0], 0.25f, 1e-4);
    EXPECT_NEAR(out[1], 0.25f, 1e-4);

    Mixer mono(44100, 1);
    const float lr[] = {0.5f, 0.1f};
    mono.Play(1, 1, AudioClip::FromFloats("lr", 44100, 2, lr), 1);
    // Folding takes the average of the two sides: (0.5 + 0.1) / 2 = 0.3.
    EXPECT_NEAR(MixFrames(mono, 1)[0], 0.3f, 1e-4);
}

TEST(MixerTest, MutingASourceSilencesItsSoundingVoicesWithoutAClick) {
    Mixer mixer(44100, 1);
    mixer.Play(1, 3, Level(0.5f, 44100), 1);
    // Keeps the last sample before the mute, so the loop also checks the step across the two
    // buffers. A hard mute would jump by 0.5, far more than the 0.01 allowed.
    float last = MixFrames(mixer, 100).back();
    mixer.SetSourceGain(3, 0);
    auto out = MixFrames(mixer, 1000);
    for (float s : out) {
        EXPECT_LE(std::fabs(s - last), 0.01f);
        last = s;
    }
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(3), 1);  // muted, still running: unmuting resumes it
    mixer.SetSourceGain(3, 1);
    EXPECT_NEAR(MixFrames(mixer, 1000).back(), 0.5f, 1e-4);
}

TEST(MixerTest, StoppingASourceFadesOnlyItsOwnVoices) {
    Mixer mixer(44100, 1);
    mixer.Play(1, 1, Level(0.25f, 44100), 1);
    mixer.Play(2, 2, Level(0.125f, 44100), 1);
    mixer.StopSource(1);
    EXPECT_EQ(mixer.VoiceCount(1), 0);
    EXPECT_EQ(mixer.VoiceCount(2), 1);
    auto out = MixFrames(mixer, kRampFrames + 10);
    // Both voices together give 0.375 and the second one alone 0.125, so a value above 0.3 shows
    // the stopped voice is still sounding.
    EXPECT_GT(out[0], 0.3f);  // fading, not cut
    EXPECT_NEAR(out.back(), 0.125f, 1e-4);
    ASSERT_EQ(mixer.Finished().size(), 1u);
    EXPECT_EQ(mixer.Finished()[0].id, 1u);
}

TEST(MixerTest, PastTheVoiceLimitTheOldestFadesOut) {
    Mixer mixer(44100, 1);
    // Starts one voice more than the limit. Voice 1 gives way: the count stays at the limit at
    // once, and the voice is reported finished after its ramp.
    for (int i = 1; i <= Mixer::kMaxVoices + 1; ++i)
        mixer.Play(static_cast<uint64_t>(i), 1, Level(0.01f, 44100), 1);
    EXPECT_EQ(mixer.VoiceCount(), Mixer::kMaxVoices);
    MixFrames(mixer, kRampFrames);
    ASSERT_EQ(mixer.Finished().size(), 1u);
    EXPECT_EQ(mixer.Finished()[0].id, 1u);
}

TEST(MixerTest, SkipAdvancesVoicesLikeMixing) {
    Mixer mixer(44100, 1);
    mixer.Play(1, 1, Level(0.5f, 1000), 1);
    mixer.Play(2, 2, Level(0.5f, 1000), 1);
    mixer.StopSource(2);
    mixer.Skip(999);
    EXPECT_EQ(mixer.VoiceCount(), 1);
    mixer.Skip(1);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    // Finished() collects across calls: the stopped voice ended during the first skip, the other
    // with its 1000th frame in the second.
    EXPECT_EQ(mixer.Finished().size(), 2u);
}

}  // namespace
