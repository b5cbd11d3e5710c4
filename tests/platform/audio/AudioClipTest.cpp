/*
 * Checks that AudioClip turns sound files into 16-bit samples and back, and refuses bad input with
 * a telling message. WavBuilder supplies most of the input: a test changes a few fields, Bytes
 * lays them out as a WAV file, and the result goes straight to ParseWav or is written under
 * "sounds" for Load to find by name. The fixture gives each test a temporary folder of its own.
 * The content root and the forced null backend are process-wide, so tests set them before Load and
 * they are put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using namespace audio;
namespace fs = std::filesystem;

namespace {

// WAV bytes put together field by field, so tests can build the odd and the broken.
struct WavBuilder {
    // The defaults describe mono 16-bit PCM at 44100 Hz, which parses as soon as data holds
    // samples. A test then changes only what it is about.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    // Added to the frame size and so carried into the byte rate too: with the defaults a delta of
    // 2 claims 4 bytes per frame where 16-bit mono needs 2.
    int blockAlignDelta = 0;
    // Moves the format code into the extended part of the format chunk and puts 0xFFFE in its
    // usual place.
    bool extensible = false;
    bool withFormat = true;
    bool withData = true;
    bool junkFirst = false;
    std::vector<uint8_t> data;
    int dataSizeDelta = 0;  // lie about the data size

    // Appends the low bytes of v, lowest first as WAV wants, whatever the byte order of the host:
    // Put(out, 0x1234, 2) adds 34 12. At most 4 bytes may be asked for, since shifting a 32-bit
    // value by 32 is undefined.
    static void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Copies exactly four characters, so a shorter name must be filled up with spaces, as in "fmt
    // ".
    static void Tag(std::vector<uint8_t>& out, const char* t) { out.insert(out.end(), t, t + 4); }

    // The body is built first because the RIFF size in front of it counts everything that follows,
    // the WAVE tag included. Two data bytes with the default fields give 4 + 24 + 10 = 38 there,
    // and 46 bytes in total.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> body;
        Tag(body, "WAVE");
        if (junkFirst) {
            Tag(body, "LIST");
            // The size leaves out the pad byte: a reader that moves on by 3 instead of 4 lands on
            // the zero and misses the format chunk behind it.
            Put(body, 3, 4);
            body.insert(body.end(), {'a', 'b', 'c', 0});  // odd size, padded
        }
        if (withFormat) {
            Tag(body, "fmt ");
            // 40 is the basic 16 bytes, the 2-byte extra size and the 22 bytes it announces.
            Put(body, extensible ? 40 : 16, 4);
            Put(body, extensible ? 0xFFFE : format, 2);
            Put(body, channels, 2);
            Put(body, rate, 4);
            // Multiplied before dividing: 24-bit stereo gives 2 * 24 / 8 = 6. The 12-bit case
            // rounds down to 1.
            const int align = channels * bits / 8 + blockAlignDelta;
            Put(body, rate * static_cast<uint32_t>(align), 4);
            Put(body, static_cast<uint32_t>(align), 2);
            Put(body, bits, 2);
            if (extensible) {
                Put(body, 22, 2);    // extra size
                Put(body, bits, 2);  // valid bits
                Put(body, 0, 4);     // channel mask
                // The first two bytes of the 16-byte GUID carry the real format code, which a
                // reader must look up here when it meets 0xFFFE.
                Put(body, format, 2);
                for (int i = 0; i < 14; ++i)
                    body.push_back(0);  // rest of the GUID
            }
        }
        if (withData) {
            Tag(body, "data");
            // Only this field lies when dataSizeDelta is set; the RIFF size still matches the
            // bytes present. Data of odd length gets no pad byte, which is possible because this
            // is the last chunk.
            Put(body, static_cast<uint32_t>(static_cast<int>(data.size()) + dataSizeDelta), 4);
            body.insert(body.end(), data.begin(), data.end());
        }
        std::vector<uint8_t> out;
        Tag(out, "RIFF");
        Put(out, static_cast<uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

// Gives samples the byte layout of a data chunk: -2 becomes 0xFFFE and is stored as FE FF.
std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> samples) {
    std::vector<uint8_t> out;
    for (int16_t s : samples)
        WavBuilder::Put(out, static_cast<uint16_t>(s), 2);
    return out;
}

class AudioClipTest : public ::testing::Test {
protected:
    // The test's name is part of the folder's, so tests running side by side don't touch each
    // other's files. Whatever an aborted run left there is removed first.
    void SetUp() override {
        engine::Log::SetConsole(false);
        dir = fs::temp_directory_path() /
              ("tavrik-audio-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "sounds");
    }
    // Runs after a failed ASSERT as well, so the next test does not inherit a content root whose
    // folder is gone.
    void TearDown() override {
        engine::Resources::SetContentRoot({});
        fs::remove_all(dir);
    }
    // Replaces an existing file, but its folder must be there already. The stream closes on
    // return, so the bytes are complete before a test loads them; an empty vector makes an empty
    // file.
    void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir;
};

TEST_F(AudioClipTest, WavRoundTripKeepsEverySample) {
    struct Case {
        int rate, channels;
    };
    for (Case c : {Case{44100, 1}, Case{22050, 2}, Case{48000, 1}}) {
        std::vector<int16_t> samples;
        // 7919 is odd, so these at most 600 values all differ and a swapped, lost or repeated
        // sample shows up. They start at -32768, the lowest value a sample can have.
        for (int i = 0; i < 300 * c.channels; ++i)
            samples.push_back(static_cast<int16_t>((i * 7919) % 65536 - 32768));
        AudioClip clip("Ping", c.rate, c.channels, samples);

        const fs::path file = dir / "Ping.wav";
        std::string error;
        ASSERT_TRUE(clip.WriteWav(file, error)) << error;
        auto back = AudioClip::ReadWav(file, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->Name(), "Ping");
        EXPECT_EQ(back->SampleRate(), c.rate);
        EXPECT_EQ(back->Channels(), c.channels);
        // Frames count one sample per channel, so the 600 samples of the stereo case are 300
        // frames as well.
        EXPECT_EQ(back->Frames(), 300);
        EXPECT_FLOAT_EQ(back->Length(), 300.0f / static_cast<float>(c.rate));
        EXPECT_EQ(back->Samples(), samples);
        EXPECT_FALSE(fs::exists(dir / "Ping.wav.tmp"));
    }
}

TEST_F(AudioClipTest, ReadsOtherPcmEncodingsAsSixteenBit) {
    // Copies the float's bits into an integer so that Put can store them low byte first: -0.5f is
    // 0xBF000000 and becomes 00 00 00 BF.
    auto f32 = [](float v) {
        uint32_t raw;
        std::memcpy(&raw, &v, 4);
        std::vector<uint8_t> out;
        WavBuilder::Put(out, raw, 4);
        return out;
    };
    struct Case {
        const char* what;
        uint16_t format, bits;
        bool extensible;
        std::vector<uint8_t> data;
        int16_t expected;
    };
    // Each wider format is scaled to 16 bits. The 8-bit byte 0xC0 is 192, less the midpoint 128 is
    // 64, times 256 is 16384. The 24-bit value 0xC00000 is -4194304, divided by 256 is -16384. The
    // 32-bit 0x40000000 divided by 65536 is 16384.
    const Case cases[] = {
        {"8-bit unsigned", 1, 8, false, {0xC0}, 64 * 256},
        {"24-bit", 1, 24, false, {0x00, 0x00, 0xC0}, -16384},
        {"32-bit integer", 1, 32, false, {0, 0, 0x00, 0x40}, 16384},
        {"32-bit float", 3, 32, false, f32(-0.5f), -16384},
        {"float out of range is clamped", 3, 32, false, f32(4.0f), 32767},
        {"extensible 16-bit", 1, 16, true, Pcm16({1234}), 1234},
    };
    for (const Case& c : cases) {
        WavBuilder b;
        b.format = c.format;
        b.bits = c.bits;
        b.extensible = c.extensible;
        b.data = c.data;
        std::string error;
        auto clip = AudioClip::ParseWav("x", b.Bytes(), error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        ASSERT_EQ(clip->Frames(), 1) << c.what;
        // One step of tolerance leaves the float scale open: -0.5 is -16384 times 32768 but
        // -16383.5 times 32767.
        EXPECT_NEAR(clip->Samples()[0], c.expected, 1) << c.what;
    }
}

TEST_F(AudioClipTest, SkipsOtherChunksAndTheirPadding) {
    WavBuilder b;
    b.junkFirst = true;
    b.data = Pcm16({1, -2, 3});
    std::string error;
    auto clip = AudioClip::ParseWav("x", b.Bytes(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{1, -2, 3}));
}

TEST_F(AudioClipTest, BadFilesAreRejectedWithAClearError) {
    // Applies one change to an otherwise good file of four samples, so the error a case meets can
    // only come from that change.
    auto with = [](auto change) {
        WavBuilder b;
        b.data = Pcm16({100, 200, 300, 400});
        change(b);
        return b.Bytes();
    };
    std::vector<uint8_t> valid = with([](WavBuilder&) {});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const std::string text = "just some text, not a sound at all";
    // The good file has 52 bytes: a format chunk from 12 to 36, a data header up to 44 and 8 bytes
    // of samples. Three bytes less leave 5 of the promised 8, and a cut at 30 falls inside the
    // format chunk. Dropping one data byte leaves 7, which is three and a half frames.
    const Case cases[] = {
        {"empty file", {}, "not a WAV file"},
        {"text", {text.begin(), text.end()}, "not a WAV file"},
        {"truncated samples", {valid.begin(), valid.end() - 3}, "truncated"},
        {"cut inside the header", {valid.begin(), valid.begin() + 30}, "format chunk"},
        {"compressed", with([](WavBuilder& b) { b.format = 2; }), "unsupported encoding 2"},
        {"odd sample size", with([](WavBuilder& b) { b.bits = 12; }), "unsupported sample size"},
        {"six channels", with([](WavBuilder& b) { b.channels = 6; }),
         "unsupported channel count 6"},
        {"no sample rate", with([](WavBuilder& b) { b.rate = 0; }), "unsupported sample rate"},
        {"frame size disagrees", with([](WavBuilder& b) { b.blockAlignDelta = 2; }),
         "inconsistent format"},
        {"no format chunk", with([](WavBuilder& b) { b.withFormat = false; }), "no format chunk"},
        {"no data chunk", with([](WavBuilder& b) { b.withData = false; }), "no data chunk"},
        {"no samples", with([](WavBuilder& b) { b.data.clear(); }), "no samples"},
        {"half a frame", with([](WavBuilder& b) { b.data.pop_back(); }), "inside a frame"},
        {"data size beyond the file", with([](WavBuilder& b) { b.dataSizeDelta = 1000; }),
         "truncated"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::ParseWav("x", c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": got \"" << error << "\"";
    }

    // Loaded without a device only the header is read, and it is judged the same.
    for (size_t i = 0; i < std::size(cases); ++i)
        WriteFile(dir / "sounds" / ("Case" + std::to_string(i) + ".wav"), cases[i].bytes);
    engine::Resources::SetContentRoot(dir);
    AudioSystem::ForceNullBackend(true);
    for (size_t i = 0; i < std::size(cases); ++i) {
        engine::LogCapture logs;
        EXPECT_FALSE(AudioClip::Load("Case" + std::to_string(i))) << cases[i].what;
        // One bad file must give one log line. The capture is made anew for each file, and the
        // assertion also guards the index below.
        ASSERT_EQ(logs.Lines().size(), 1u) << cases[i].what;
        EXPECT_NE(logs.Lines()[0].text.find(cases[i].error), std::string::npos)
            << cases[i].what << ": got \"" << logs.Lines()[0].text << "\"";
    }
    AudioSystem::ForceNullBackend(false);
}

TEST_F(AudioClipTest, WithoutADeviceSamplesAreReadWhenFirstAskedFor) {
    WavBuilder b;
    b.channels = 2;
    b.bits = 24;
    b.junkFirst = true;
    for (int16_t s : {100, -200, 300, -400, 500, -600}) {
        // 100 is stored as 80 64 00, or 100.5 in 16-bit steps, and -200 as -199.5. The exact
        // values expected below therefore demand rounding down, not towards zero.
        b.data.push_back(0x80);  // the low byte a 24-bit sample drops
        WavBuilder::Put(b.data, static_cast<uint16_t>(s), 2);
    }
    WriteFile(dir / "sounds" / "Kept.wav", b.Bytes());
    WriteFile(dir / "sounds" / "Cut.wav", b.Bytes());
    engine::Resources::SetContentRoot(dir);
    AudioSystem::ForceNullBackend(true);
    // Both clips are loaded while the null backend is forced, which is what puts off reading the
    // samples. Switching it back before Samples is called must not matter.
    auto kept = AudioClip::Load("Kept");
    auto cut = AudioClip::Load("Cut");
    AudioSystem::ForceNullBackend(false);
    ASSERT_TRUE(kept && cut);
    EXPECT_EQ(kept->Frames(), 3);
    EXPECT_EQ(kept->Channels(), 2);
    EXPECT_FLOAT_EQ(kept->Length(), 3.0f / 44100.0f);

    // A file replaced after loading still gives the sound that was loaded.
    WavBuilder other;
    other.data = Pcm16({7, 7, 7, 7});
    WriteFile(dir / "sounds" / "Kept.new", other.Bytes());
    // Renaming puts a different file under the name and leaves the old one's bytes alone, whereas
    // writing to Kept.wav directly would change the file that was loaded.
    fs::rename(dir / "sounds" / "Kept.new", dir / "sounds" / "Kept.wav");
    EXPECT_EQ(kept->Samples(), (std::vector<int16_t>{100, -200, 300, -400, 500, -600}));
    EXPECT_FLOAT_EQ(kept->Sample(2, 1), -600.0f / 32768.0f);

    // One cut short plays its length in silence, and says so.
    fs::resize_file(dir / "sounds" / "Cut.wav", 20);
    engine::LogCapture logs;
    // The cut to 20 bytes keeps only the RIFF header and the head of the LIST chunk, so no sample
    // is left. The length known from loading still stands: 3 frames of 2 channels make 6 zeros.
    EXPECT_EQ(cut->Samples(), std::vector<int16_t>(6, 0));
    EXPECT_EQ(cut->Frames(), 3);
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_NE(logs.Lines()[0].text.find("Cut.wav could not be read again"), std::string::npos);
}

TEST_F(AudioClipTest, LoadFindsSoundsByNameAndWarnsAboutBadOnes) {
    std::string error;
    ASSERT_TRUE(
        AudioClip("Thump", 44100, 1, {1, 2, 3}).WriteWav(dir / "sounds" / "Thump.wav", error));
    // Starts like a WAV file but ends before the 12-byte RIFF header does.
    WriteFile(dir / "sounds" / "Broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    engine::Resources::SetContentRoot(dir);
    engine::LogCapture logs;

    auto clip = AudioClip::Load("Thump");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Thump");
    EXPECT_EQ(clip->Frames(), 3);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);

    EXPECT_FALSE(AudioClip::Load("Broken"));
    EXPECT_FALSE(AudioClip::Load("Missing"));
    // One line for each failure, in the order of the calls; an unreadable file and a missing one
    // are worded differently.
    ASSERT_EQ(logs.Lines().size(), 2u);
    EXPECT_NE(logs.Lines()[0].text.find("Sound Broken could not be read"), std::string::npos);
    EXPECT_NE(logs.Lines()[0].text.find("Broken.wav: not a WAV file"), std::string::npos);
    EXPECT_NE(logs.Lines()[1].text.find("Sound Missing not found"), std::string::npos);
}

TEST_F(AudioClipTest, FailedWriteLeavesNoFileBehind) {
    std::string error;
    const fs::path file = dir / "no-such-folder" / "X.wav";
    EXPECT_FALSE(AudioClip("X", 44100, 1, {1}).WriteWav(file, error));
    EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
    // A failed write must not create the missing parent folder either.
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

// ParseWav reports a bad file through its error text, while the constructor throws. The first two
// clips are empty, so rate and channel count are checked even without samples; the third has one
// and a half stereo frames.
TEST_F(AudioClipTest, BuildingAClipOfAnImpossibleFormatIsAProgrammingError) {
    EXPECT_THROW(AudioClip("x", 0, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 3, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 2, {1, 2, 3}), std::invalid_argument);
}

TEST_F(AudioClipTest, FloatsAreClampedAndLevelsMeasured) {
    const float in[] = {0.5f, -2.0f, 0.0f, 2.0f};
    auto clip = AudioClip::FromFloats("x", 44100, 1, in);
    // Floats are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384,
    // and -2 ends at -32767, not -32768.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{16384, -32767, 0, 32767}));
    EXPECT_NEAR(clip->Peak(), 1.0f, 1e-4);
    // Measured after clamping: the square root of 2.25 / 4 is 0.75, where the raw input would give
    // about 1.44.
    EXPECT_NEAR(clip->Rms(), std::sqrt((0.25f + 1 + 0 + 1) / 4), 1e-3);
}

}  // namespace
