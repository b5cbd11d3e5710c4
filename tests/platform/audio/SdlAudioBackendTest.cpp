#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SdlAudioBackend.h"

using namespace audio;

namespace {

std::shared_ptr<const AudioClip> Level(float level, int frames) {
    std::vector<float> samples(static_cast<size_t>(frames), level);
    return AudioClip::FromFloats("level", 44100, 1, samples);
}

std::vector<float> Mix(SdlAudioBackend& backend, int frames) {
    std::vector<float> out(static_cast<size_t>(frames * SdlAudioBackend::kChannels));
    backend.Mix(out.data(), frames);
    return out;
}

// The callback's work, driven by hand: no device needed.
TEST(SdlAudioBackendTest, PlaysReachTheCallbackAtTheEndOfTheFrame) {
    SdlAudioBackend backend;
    auto a = Level(0.25f, 64);
    // Watches the clip without owning it. After the move below the backend has the only strong
    // reference, so expiry shows when the backend lets go.
    std::weak_ptr<const AudioClip> watch = a;
    backend.Play(1, std::move(a), 1);
    backend.Play(2, Level(0.125f, 32), 1);
    // The main side counts a play at once, even though the callback does not know it yet.
    EXPECT_EQ(backend.VoiceCount(), 2);
    EXPECT_EQ(Mix(backend, 8)[0], 0.0f);  // not handed over yet

    backend.EndFrame();
    // 64 frames are exactly the length of the longer clip, so both voices are over when this
    // returns.
    auto out = Mix(backend, 64);
    EXPECT_NEAR(out[0], 0.375f, 1e-4);  // left
    EXPECT_NEAR(out[1], 0.375f, 1e-4);  // right
    EXPECT_NEAR(out[2 * 40], 0.25f, 1e-4);
    EXPECT_EQ(backend.VoiceCount(1), 1);  // the main thread hears of the end later

    Mix(backend, 8);  // the next callback gives the ended voices back
    EXPECT_FALSE(watch.expired());
    backend.EndFrame();
    EXPECT_EQ(backend.VoiceCount(), 0);
    EXPECT_TRUE(watch.expired());  // released on the main thread, in EndFrame
}

TEST(SdlAudioBackendTest, GainChangesAndStopsReachVoicesAlreadySounding) {
    SdlAudioBackend backend;
    backend.Play(1, Level(0.5f, 44100), 1);
    backend.Play(2, Level(0.25f, 44100), 1);
    backend.EndFrame();
    Mix(backend, 16);

    backend.SetSourceGain(1, 0);
    backend.StopSource(2);
    // A stop shows in the main side's count before EndFrame passes it on. The silenced source
    // keeps its voice.
    EXPECT_EQ(backend.VoiceCount(2), 0);
    EXPECT_EQ(backend.VoiceCount(1), 1);
    backend.EndFrame();
    auto out = Mix(backend, 1000);
    EXPECT_EQ(out.back(), 0.0f);

    backend.SetSourceGain(1, 1);
    backend.EndFrame();
    // Source 1 has used 2016 of its 44100 frames by now, so it comes back at full level after the
    // ramp.
    EXPECT_NEAR(Mix(backend, 1000).back(), 0.5f, 1e-4);
}

TEST(SdlAudioBackendTest, PlayingWhileTheAudioThreadMixesLosesNothing) {
    SdlAudioBackend backend;
    std::atomic<bool> stop{false};
    std::thread audioThread([&] {
        // Allocated once and reused, so the loop does nothing but mix.
        std::vector<float> buffer(256 * SdlAudioBackend::kChannels);
        while (!stop)
            backend.Mix(buffer.data(), 256);
    });
    std::vector<std::weak_ptr<const AudioClip>> clips;
    for (int frame = 0; frame < 300; ++frame) {
        auto clip = Level(0.01f, 100 + frame);
        // Converts to a weak reference; the strong one is moved into the backend on the next line.
        clips.push_back(clip);
        backend.Play(frame % 3, std::move(clip), 1);
        // Happens at frames 0, 50, 100, 150, 200 and 250, which reaches each of the three sources
        // twice while voices are being added.
        if (frame % 50 == 0) backend.SetSourceGain(frame % 3, 0.5f);
        backend.EndFrame();
    }
    stop = true;
    // Joined before the main thread calls Mix itself, so two threads never mix at once.
    audioThread.join();
    // 4096 frames outlast the longest clip of 399, but ended voices need a further callback and an
    // EndFrame to come back, hence several rounds. The cap of 100 turns a lost voice into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 100 && backend.VoiceCount() > 0; ++i) {
        Mix(backend, 4096);
        backend.EndFrame();
    }
    EXPECT_EQ(backend.VoiceCount(), 0);
    for (const auto& c : clips)
        EXPECT_TRUE(c.expired());
}

// A real device through SDL's dummy driver, when this SDL has one.
TEST(SdlAudioBackendTest, OpensADeviceAndItsCallbackFinishesVoices) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // Lives in an inner block, so on the normal path the device is closed before the driver
        // variable is restored.
        SdlAudioBackend backend;
        std::string error;
        const bool opened = backend.Open(error);
        if (!opened) {
            // GTEST_SKIP returns from the test, so the restore at the end would not be reached.
            previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
            GTEST_SKIP() << "no dummy audio driver: " << error;
        }
        EXPECT_TRUE(backend.IsOpen());
        backend.Play(1, Level(0.5f, 441), 1);
        backend.EndFrame();
        // 441 frames take about 10 ms at 44100 Hz; the generous deadline only keeps a stuck
        // callback from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (backend.VoiceCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Needed inside the loop: the count drops only when EndFrame collects what the
            // callback has finished.
            backend.EndFrame();
        }
        EXPECT_EQ(backend.VoiceCount(), 0);
    }
    previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
}

// Without a sound card libasound prints its own errors when its default device is opened;
// the backend sees that its driver lists no device and does not open it. On a machine with a
// card (or a sound server behind ALSA) the device opens and there is nothing to check.
TEST(SdlAudioBackendTest, WithoutASoundCardOpeningFailsWithoutALineOnTheConsole) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::fflush(stderr);
    const int console = dup(STDERR_FILENO);
    FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    dup2(fileno(captured), STDERR_FILENO);
    bool opened = false;
    std::string error;
    {
        SdlAudioBackend backend;
        opened = backend.Open(error);
    }
    std::fflush(stderr);
    dup2(console, STDERR_FILENO);
    close(console);
    previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    std::string printed;
    std::rewind(captured);
    for (int ch; (ch = std::fgetc(captured)) != EOF;)
        printed += static_cast<char>(ch);
    std::fclose(captured);
    if (opened) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed, "") << "(open said: " << error << ")";
}

}  // namespace
