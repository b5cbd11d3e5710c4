/*
 * Plays sounds through AudioSource and AudioSystem with the null backend, which needs no sound
 * card but still records plays and ends voices on time. The fixture's Runtime is stepped frame by
 * frame, and tests compare the recorded plays and the voice counts with what should have happened
 * by then. Tests about choosing a backend build an AudioSystem of their own, some with a function
 * that stands in for opening a device. The forced null backend is a process-wide switch that is
 * read when a system is constructed, so it has to be set before that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

using namespace audio;

namespace {

// A constant level of 0.5 at 44100 Hz, so that only the length matters: 0.5 seconds are 22050
// frames.
std::shared_ptr<const AudioClip> Clip(const char* name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 44100), 0.5f);
    return AudioClip::FromFloats(name, 44100, 1, samples);
}

class AudioSystemTest : public ::testing::Test {
protected:
    // The switch is set before a source is added or the system fetched, so neither can bring up a
    // real device.
    void SetUp() override {
        engine::Log::SetConsole(false);
        AudioSystem::ForceNullBackend(true);
        go = runtime.CreateGameObject("SoundManager");
        source = go->AddComponent<AudioSource>();
        audio = runtime.GetSystem<AudioSystem>();
    }
    void TearDown() override { AudioSystem::ForceNullBackend(false); }
    // Counts 60 frames as a second, so 0.2 is 12 frames. Rounding keeps a product just below a
    // whole number from losing a frame.
    void Seconds(float s) { runtime.Frames(static_cast<int>(std::lround(s * 60))); }

    engine::Runtime runtime;
    // Borrowed from runtime, not owned. Once go has been destroyed and a frame has run, go and
    // source must not be used.
    engine::GameObject* go = nullptr;
    AudioSource* source = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSystemTest, HeadlessRunsGetTheNullBackend) {
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->BackendKind(), AudioBackendKind::Null);

    // With the switch off, the environment variable alone has to bring about the null backend.
    AudioSystem::ForceNullBackend(false);
    setenv("TAVRIK_AUDIO", "null", 1);
    AudioSystem fromEnvironment;
    unsetenv("TAVRIK_AUDIO");
    EXPECT_EQ(fromEnvironment.BackendKind(), AudioBackendKind::Null);
}

// What a machine without a sound card sees: one info line, then silence that still records.
TEST_F(AudioSystemTest, ADeviceThatDoesNotOpenFallsBackToSilenceWithOneInfoLine) {
    // With the switch on, the opener passed below would not be called at all.
    AudioSystem::ForceNullBackend(false);
    struct Case {
        const char* what;
        std::string error;  // what the failed opening said
        std::string line;
    } cases[] = {
        {"no device listed", "", "No sound device: playing silently"},
        {"the device refused", "ALSA: Couldn't open audio device",
         "No sound device: playing silently (ALSA: Couldn't open audio device)"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        int tries = 0;
        // Returning null means that no device was opened. The text left in error ends up in
        // brackets in the log line, and an empty text leaves the brackets out.
        AudioSystem system([&](std::string& error) -> std::unique_ptr<AudioBackend> {
            ++tries;
            error = c.error;
            return nullptr;
        });
        EXPECT_EQ(tries, 1) << c.what;
        EXPECT_EQ(system.BackendKind(), AudioBackendKind::Null) << c.what;
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info) << c.what;
        EXPECT_EQ(log.Lines()[0].text, c.line) << c.what;
        system.Play(1, Clip("HitAttack", 0.1f), 1);
        EXPECT_EQ(system.Plays().size(), 1u) << "silent, yet every play is recorded";
    }
}

TEST_F(AudioSystemTest, AnOpenedDeviceIsUsedAndAForcedNullNeverTriesOne) {
    AudioSystem::ForceNullBackend(false);
    engine::LogCapture log;
    // The backend is never opened, which is enough here because the test only asks which kind the
    // system took.
    AudioSystem withDevice([](std::string&) -> std::unique_ptr<AudioBackend> {
        return std::make_unique<SdlAudioBackend>();  // stands for an opened one
    });
    EXPECT_EQ(withDevice.BackendKind(), AudioBackendKind::Sdl);
    EXPECT_TRUE(log.Lines().empty()) << "the opener says what it opened";

    // Affects systems constructed from now on; withDevice has already chosen its backend.
    AudioSystem::ForceNullBackend(true);
    bool tried = false;
    AudioSystem forced([&](std::string&) -> std::unique_ptr<AudioBackend> {
        tried = true;
        return nullptr;
    });
    EXPECT_FALSE(tried);
    EXPECT_EQ(forced.BackendKind(), AudioBackendKind::Null);
    EXPECT_TRUE(log.Lines().empty()) << "a run that asked for silence is not told about it";
}

TEST_F(AudioSystemTest, NullBackendRecordsEveryPlayWithItsFrame) {
    auto wall = Clip("BrakeWall", 0.5f), glass = Clip("BreakGlass", 0.5f);
    runtime.Frame(1 / 60.0f);
    source->PlayOneShot(Clip("HitAttack", 0.2f));
    runtime.Frame(1 / 60.0f);
    source->PlayOneShot(wall);
    source->PlayOneShot(glass, 0.5f);

    const auto plays = audio->Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "HitAttack");
    // One frame has run before this play and two before the next ones, hence 1 and 2. Plays within
    // one frame stay in the order of the calls.
    EXPECT_EQ(plays[0].frame, 1);
    EXPECT_EQ(plays[1].clip, "BrakeWall");
    EXPECT_EQ(plays[1].frame, 2);
    EXPECT_EQ(plays[2].clip, "BreakGlass");
    EXPECT_EQ(plays[2].frame, 2);
    EXPECT_FLOAT_EQ(plays[2].gain, 0.5f);
    // The time is that of the frame in seconds: two steps of 1/60.
    EXPECT_NEAR(plays[2].time, 2 / 60.0f, 1e-5);

    audio->ClearPlays();
    EXPECT_TRUE(audio->Plays().empty());
}

// The checks fall at 0.2, 0.4 and 0.9 seconds. The 0.3 second sound is over by the second one, and
// both 0.8 second sounds by the third. Playing the same clip twice makes two voices, not a
// restart.
TEST_F(AudioSystemTest, OverlappingOneShotsSoundTogetherUntilEachEnds) {
    source->PlayOneShot(Clip("BrakeWall", 0.3f));
    source->PlayOneShot(Clip("BreakGlass", 0.8f));
    source->PlayOneShot(Clip("BreakGlass", 0.8f));
    EXPECT_EQ(source->VoiceCount(), 3);
    Seconds(0.2f);
    EXPECT_EQ(source->VoiceCount(), 3);
    Seconds(0.2f);
    EXPECT_EQ(source->VoiceCount(), 2);
    Seconds(0.5f);
    EXPECT_EQ(source->VoiceCount(), 0);
    EXPECT_EQ(audio->VoiceCount(), 0);
}

TEST_F(AudioSystemTest, SoundsRunOnRealTimeThroughAPause) {
    engine::Time::SetTimeScale(0);
    source->PlayOneShot(Clip("Win", 0.5f));
    // 36 frames outlast the half-second clip. If voices followed the scaled time, which stands
    // still here, this one would never end.
    Seconds(0.6f);
    EXPECT_EQ(source->VoiceCount(), 0);
}

TEST_F(AudioSystemTest, VolumeAndMuteSetTheGainOfEveryPlay) {
    struct Case {
        float volume;
        bool mute;
        float scale;
        float gain;
    };
    // The gain is the volume, limited to 0..1, times the scale: 0.5 * 0.5 is 0.25, and a volume of
    // 2 counts as 1. Mute, a volume that is not a number and a negative scale all give 0, and such
    // plays are still recorded.
    const Case cases[] = {
        {1, false, 1, 1},   {0.5f, false, 0.5f, 0.25f},
        {2, false, 1, 1},   {-1, false, 1, 0},
        {0.8f, true, 1, 0}, {std::numeric_limits<float>::quiet_NaN(), false, 1, 0},
        {1, false, -3, 0},
    };
    for (const Case& c : cases) {
        source->SetVolume(c.volume);
        source->SetMute(c.mute);
        // Keeps the play checked below at index 0 in each round.
        audio->ClearPlays();
        source->PlayOneShot(Clip("HitAttack", 0.1f), c.scale);
        ASSERT_EQ(audio->Plays().size(), 1u);
        EXPECT_FLOAT_EQ(audio->Plays()[0].gain, c.gain)
            << "volume " << c.volume << " mute " << c.mute << " scale " << c.scale;
        // A NaN fails both comparisons, so these also show that SetVolume did not store one.
        EXPECT_GE(source->Volume(), 0.0f);
        EXPECT_LE(source->Volume(), 1.0f);
    }
}

TEST_F(AudioSystemTest, MutedSoundsKeepRunningSoUnmutingResumesThem) {
    source->PlayOneShot(Clip("Lose", 0.5f));
    source->SetMute(true);
    Seconds(0.25f);
    EXPECT_EQ(source->VoiceCount(), 1);
    source->SetMute(false);
    // 0.25 muted and 0.35 audible seconds exceed the clip's 0.5. Had muting halted the voice, a
    // quarter of a second would still be left.
    Seconds(0.35f);
    EXPECT_EQ(source->VoiceCount(), 0);
}

TEST_F(AudioSystemTest, DisablingOrDestroyingASourceStopsOnlyItsSounds) {
    auto* other = runtime.CreateGameObject("Other")->AddComponent<AudioSource>();
    source->PlayOneShot(Clip("Win", 1));
    other->PlayOneShot(Clip("Win", 1));
    source->SetEnabled(false);
    // Disabling takes effect at once, with no frame in between; destroying is checked after a
    // frame has run.
    EXPECT_EQ(source->VoiceCount(), 0);
    EXPECT_EQ(audio->VoiceCount(), 1);

    source->SetEnabled(true);
    source->PlayOneShot(Clip("Win", 1));
    engine::Destroy(go);
    runtime.Frame(1 / 60.0f);
    // The one left is the other source's sound, with most of its second still to go.
    EXPECT_EQ(audio->VoiceCount(), 1);
    EXPECT_EQ(other->VoiceCount(), 1);
}

TEST_F(AudioSystemTest, PlayingNothingOrOnADisabledSourceWarnsAndPlaysNothing) {
    engine::LogCapture logs;
    source->PlayOneShot(nullptr);
    // This switches off the whole object rather than the component, and the source must refuse to
    // play all the same.
    go->SetActive(false);
    source->PlayOneShot(Clip("ExMax", 0.1f));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(audio->Plays().empty());
    EXPECT_EQ(audio->VoiceCount(), 0);
}

}  // namespace
