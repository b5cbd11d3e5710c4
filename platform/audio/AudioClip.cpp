/*
 * Converts WAV bytes and float buffers into validated 16-bit clips, and clips back into WAV bytes.
 * Loading is a chain: Load resolves a name to a path, ReadWav bounds the size and reads the bytes,
 * and ParseWav walks the chunks and decodes the samples. Failures travel back up that chain as a
 * null pointer plus an error text, which ReadWav prefixes with the path and Load logs. Both
 * ParseWav and FromFloats finish in the constructor, which enforces the rate, channel and
 * whole-frame rules by throwing.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace audio {

namespace {

// Anything larger is not one of our sound effects; refuse it rather than read it whole.
constexpr uintmax_t kMaxFileBytes = 64u << 20;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Assembles the value byte by byte, lowest first, so the result depends neither on the host's byte
// order nor on the pointer's alignment.
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift, because shifting a promoted int left by 24 could run into
// the sign bit.
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters without a terminator, so the tag must hold at least four; "fmt "
// needs its trailing space.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
bool IsTag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// Scales by 32767 so that both ends fit: 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives
// 16383.5, which rounds to 16384.
int16_t FloatToPcm(float v) {
    // NaN must be caught first, since clamp would let it through and lround has no meaningful
    // result for it.
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

// One sample of `bits` bits (PCM) or a 32-bit float, as 16-bit PCM.
int16_t DecodeSample(const uint8_t* p, uint16_t format, uint16_t bits) {
    if (format == kFormatFloat) {
        // The bits go through an integer and memcpy, which handles unaligned input and avoids
        // reading bytes through a float pointer.
        uint32_t raw = Read32(p);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        return FloatToPcm(f);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            return static_cast<int16_t>((p[0] - 128) * 256);
        case 16:
            return static_cast<int16_t>(Read16(p));
        case 24:
            // Skips the low byte and keeps the top 16 bits, sign included, without rounding:
            // 0x7FFFFF becomes 0x7FFF, which is 32767.
            return static_cast<int16_t>(Read16(p + 1));
        default:  // 32
            return static_cast<int16_t>(Read16(p + 2));
    }
}

}  // namespace

// The checks run after the members are initialised, so they use name_ and samples_; the parameters
// of those names have already been moved from. An empty sample list is accepted here.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
        throw std::invalid_argument("audio clip " + name_ + ": sample rate " +
                                    std::to_string(sampleRate) + " is out of range");
    if (channels < 1 || channels > kMaxChannels)
        throw std::invalid_argument("audio clip " + name_ + ": " + std::to_string(channels) +
                                    " channels (mono or stereo only)");
    // Relies on the channel check above, which rules out a division by zero.
    if (samples_.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("audio clip " + name_ +
                                    ": sample count is not a whole number of frames");
}

// Converts one value to one sample, keeping the interleaving. A bad rate, channel count or partial
// frame is left to the constructor, whose exception passes through to the caller.
std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, int channels,
                                                 std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), FloatToPcm);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

// Both failures end in a warning and a null pointer, so a caller has to test the result before
// using the clip.
std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    auto path = engine::Resources::FindFile(name, ".wav");
    if (!path) {
        engine::Log::Warning("Sound " + std::string(name) + " not found under " +
                             engine::Resources::ContentRoot().string());
        return nullptr;
    }
    std::string error;
    auto clip = ReadWav(*path, error);
    if (!clip) engine::Log::Warning("Sound " + std::string(name) + " could not be read: " + error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ReadWav(const std::filesystem::path& path,
                                              std::string& error) {
    // The error_code overload reports a missing or unreadable file as a normal failure instead of
    // throwing.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return nullptr;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        error =
            path.string() + ": too large for a sound effect (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A short read also fails here, for instance when the file shrank after its size was taken.
    if (!in ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = path.string() + ": could not be read";
        return nullptr;
    }
    auto clip = ParseWav(path.stem().string(), bytes, error);
    if (!clip) error = path.string() + ": " + error;
    return clip;
}

// Collects the format and data chunks first and validates them after the loop, so the two may come
// in either order and unknown chunks are stepped over. The checks after the loop build on each
// other, and their order matters. The RIFF size field is not consulted; the real byte count sets
// the limits.
std::shared_ptr<AudioClip> AudioClip::ParseWav(std::string name, std::span<const uint8_t> bytes,
                                               std::string& error) {
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    std::span<const uint8_t> data;
    bool haveData = false;

    // The first chunk follows the 12 bytes of "RIFF", size and "WAVE".
    size_t at = 12;
    // Requires a whole 8-byte chunk header, which also keeps the subtraction for remaining from
    // wrapping below zero. Fewer than 8 trailing bytes are ignored.
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const uint32_t chunkSize = Read32(header + 4);
        const size_t body = at + 8;
        const size_t remaining = bytes.size() - body;
        if (IsTag(header, "fmt ")) {
            if (chunkSize < 16 || chunkSize > remaining) {
                error = "truncated or malformed format chunk";
                return nullptr;
            }
            const uint8_t* f = bytes.data() + body;
            format = Read16(f);
            channels = Read16(f + 2);
            rate = Read32(f + 4);
            blockAlign = Read16(f + 12);
            bits = Read16(f + 14);
            // The extensible layout stores the real encoding in its sub-format field at offset 24,
            // so the chunk must be long enough to contain that field.
            if (format == kFormatExtensible) {
                if (chunkSize < 40) {
                    error = "truncated or malformed format chunk";
                    return nullptr;
                }
                format = Read16(f + 24);  // the first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (IsTag(header, "data")) {
            if (chunkSize > remaining) {
                error = "truncated: the data chunk says " + std::to_string(chunkSize) +
                        " bytes but the file holds " + std::to_string(remaining);
                return nullptr;
            }
            // Only a view into the caller's bytes; samples are copied out during decoding. If
            // there are several data chunks, the last one read is used.
            data = bytes.subspan(body, chunkSize);
            haveData = true;
        } else if (chunkSize > remaining) {
            break;  // a damaged chunk after the ones we need is harmless
        }
        // A 3-byte chunk with its body at 20 puts the next header at 24, not 23. If the final pad
        // byte is absent, the position merely passes the end and the loop stops.
        at = body + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
    }

    if (!haveFormat) {
        error = "no format chunk";
        return nullptr;
    }
    if (format != kFormatPcm && format != kFormatFloat) {
        error = "unsupported encoding " + std::to_string(format) + " (PCM and float are read)";
        return nullptr;
    }
    const bool bitsOk =
        format == kFormatFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return nullptr;
    }
    if (channels < 1 || channels > kMaxChannels) {
        error =
            "unsupported channel count " + std::to_string(channels) + " (mono and stereo are read)";
        return nullptr;
    }
    if (rate < static_cast<uint32_t>(kMinSampleRate) ||
        rate > static_cast<uint32_t>(kMaxSampleRate)) {
        error = "unsupported sample rate " + std::to_string(rate) + " Hz";
        return nullptr;
    }
    const uint16_t bytesPerSample = bits / 8;
    // Decoding assumes tightly packed samples, so a 16-bit stereo frame must be 4 bytes. Channels
    // and sample size were checked above, so a frame size that passes is also nonzero and can
    // divide below.
    if (blockAlign != channels * bytesPerSample) {
        error = "inconsistent format chunk (frame size " + std::to_string(blockAlign) + " bytes)";
        return nullptr;
    }
    if (!haveData) {
        error = "no data chunk";
        return nullptr;
    }
    // With 24-bit stereo a frame is 6 bytes, so 20 bytes of data would leave 2 over and are
    // refused.
    if (data.size() % blockAlign != 0) {
        error = "truncated: the data chunk ends inside a frame";
        return nullptr;
    }
    // Zero bytes pass the remainder test, so an empty data chunk needs its own check.
    if (data.empty()) {
        error = "holds no samples";
        return nullptr;
    }

    // Counts samples, not frames: 12 bytes of 24-bit stereo give 4 samples, or 2 frames.
    std::vector<int16_t> samples(data.size() / bytesPerSample);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = DecodeSample(data.data() + i * bytesPerSample, format, bits);
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels,
                                       std::move(samples));
}

// Writes a 44-byte header followed by the samples, whatever encoding the clip was loaded from.
// Reading the result back through ParseWav gives the same sample values, as 16-bit input is not
// rescaled.
std::vector<uint8_t> AudioClip::EncodeWav() const {
    const auto dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size. For 100 stereo frames the data is
    // 400 bytes, this field 436 and the whole file 444.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<uint16_t>(channels_));
    Put32(out, static_cast<uint32_t>(sampleRate_));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(out, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    Put16(out, static_cast<uint16_t>(channels_ * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples_)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool AudioClip::WriteWav(const std::filesystem::path& path, std::string& error) const {
    const auto bytes = EncodeWav();
    // The temporary file sits beside the target, which keeps the rename within one directory.
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out now, so a late write error is seen before the target
        // is replaced. The enclosing block then closes the stream ahead of the rename.
        if (!out || !out.flush()) {
            error = temp.string() + ": could not be written";
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built before the cleanup, because remove overwrites ec.
        error = path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// Samples are widened to int before abs, as 32768 does not fit in 16 bits. A sample of -32768
// therefore gives exactly 1.0, and an empty clip gives 0.
float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : samples_)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

// The empty case returns early to avoid dividing by zero. Squares are summed in double because two
// samples of -32768 already exceed a 32-bit int; samples alternating between 16384 and -16384 give
// 0.5.
float AudioClip::Rms() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples_)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())) / 32768.0);
}

}  // namespace audio
