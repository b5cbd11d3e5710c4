#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

// A sound in memory: 16-bit PCM frames, mono or stereo, interleaved. Immutable once built, so
// one clip is shared by every voice that plays it (the audio thread included).
//
// A clip loaded while no sound device can play (headless runs force the null backend) reads
// only its file's header: its format and length are known at once, and its samples are read
// from the file the first time something asks for them. With a device, Load reads them at
// once, so the first play of a sound never waits on its file.
class AudioClip {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    // Throws std::invalid_argument for a rate or channel count outside the ranges above, or
    // for a sample count that is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // From floats in [-1, 1] (values outside are clamped).
    static std::shared_ptr<AudioClip> FromFloats(std::string name, int sampleRate, int channels,
                                                 std::span<const float> samples);

    // The clip of that resource name (content/sounds/<name>.wav); nothing, with a warning
    // saying why, when it is missing or not a readable WAV file. Its samples are read later
    // when the null backend is forced (see above).
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // A WAV file by path; nothing and `error` set when it cannot be read. The clip is named
    // after the file's stem.
    static std::shared_ptr<AudioClip> ReadWav(const std::filesystem::path& path,
                                              std::string& error);
    // WAV bytes: PCM 8/16/24/32-bit or 32-bit float, mono or stereo, plain or extensible
    // header. Nothing and `error` set when the bytes are not such a file.
    static std::shared_ptr<AudioClip> ParseWav(std::string name, std::span<const uint8_t> bytes,
                                               std::string& error);

    // 16-bit PCM WAV bytes of this clip.
    std::vector<uint8_t> EncodeWav() const;
    // Writes EncodeWav() through a temporary file and a rename, so a failed write leaves any
    // existing file untouched. False and `error` set on failure.
    bool WriteWav(const std::filesystem::path& path, std::string& error) const;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return frames_; }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    // Read from the file on the first call when the clip was loaded without its samples.
    const std::vector<int16_t>& Samples() const {
        if (!decoded_.load(std::memory_order_acquire)) Decode();
        return samples_;
    }
    // One sample as a float in [-1, 1).
    float Sample(int64_t frame, int channel) const {
        return Samples()[static_cast<size_t>(frame * channels_ + channel)] * (1.0f / 32768.0f);
    }

    // Levels over all samples, as linear amplitudes in [0, 1].
    float Peak() const;
    float Rms() const;

private:
    struct Pending;  // where a loaded clip's samples wait in its file

    static std::shared_ptr<AudioClip> ReadWav(const std::filesystem::path& path, std::string& error,
                                              bool samplesNow);
    void Decode() const;

    std::string name_;
    int sampleRate_;
    int channels_;
    int64_t frames_ = 0;
    mutable std::vector<int16_t> samples_;
    mutable std::unique_ptr<Pending> pending_;
    mutable std::mutex decodeMutex_;
    mutable std::atomic<bool> decoded_{true};
};

}  // namespace audio
