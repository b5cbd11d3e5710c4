/*
 * Turns WAV data into clips of interleaved 16-bit samples, and clips back into WAV data. Load
 * finds the file and ReadWav opens it; ReadLayout then checks the chunks through a read callback,
 * so that bytes in memory and an open file pass the same tests. The samples are either decoded at
 * once by ParseWav or left in the file, with a Pending that remembers where they are until Decode
 * fetches them, once, under a mutex. The readers report a bad file by a null result and `error`,
 * while the constructor throws on arguments out of range.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace audio {

namespace {

// Anything larger is not one of our sound effects; refuse it rather than read it whole.
constexpr uintmax_t kMaxFileBytes = 64u << 20;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// Says only that the real encoding is in the sub-format field; ReadLayout replaces it with that
// one.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of `p` matters.
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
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
// Copies exactly four characters without a terminator, so `tag` must have at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
bool IsTag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// The scale is the same on both sides: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384,
// after rounding 16383.5 away from zero. Infinities are clamped to full scale, but clamp lets NaN
// through, so that is tested first.
int16_t FloatToPcm(float v) {
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

// One sample of `bits` bits (PCM) or a 32-bit float, as 16-bit PCM.
int16_t DecodeSample(const uint8_t* p, uint16_t format, uint16_t bits) {
    // `bits` is not looked at here, because ReadLayout lets floats through only at 32 bits.
    if (format == kFormatFloat) {
        uint32_t raw = Read32(p);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        return FloatToPcm(f);
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            return static_cast<int16_t>((p[0] - 128) * 256);
        case 16:
            return static_cast<int16_t>(Read16(p));
        case 24:
            // Keeps the upper two bytes and drops the lowest: 56 34 12 gives 0x1234. The 32-bit
            // case drops two bytes in the same way.
            return static_cast<int16_t>(Read16(p + 1));
        default:  // 32
            return static_cast<int16_t>(Read16(p + 2));
    }
}

}  // namespace

// Where a clip loaded without its samples finds them: its file, kept open so a file replaced
// since still gives the sound that was loaded.
struct AudioClip::Pending {
    // Serves the warning in Decode only; the reading goes through `fd`.
    std::string file;
    int fd = -1;
    off_t dataAt = 0;
    size_t dataBytes = 0;
    uint16_t format = 0, bits = 0;

    // Owns the descriptor, so each early return in ReadWav after the open, and the reset in
    // Decode, closes the file.
    ~Pending() {
        if (fd >= 0) close(fd);
    }
};

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
    // The messages use name_ because `name` has already been moved from. Clips from ReadLayout
    // have passed the same limits before they get here.
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
        throw std::invalid_argument("audio clip " + name_ + ": sample rate " +
                                    std::to_string(sampleRate) + " is out of range");
    if (channels < 1 || channels > kMaxChannels)
        throw std::invalid_argument("audio clip " + name_ + ": " + std::to_string(channels) +
                                    " channels (mono or stereo only)");
    // Must follow the channel check, since zero channels would divide by zero here. An empty
    // vector passes, which the deferred path in ReadWav relies on.
    if (samples_.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("audio clip " + name_ +
                                    ": sample count is not a whole number of frames");
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

// Defaulted here and not in the class, at a point where Pending is complete and can be destroyed.
AudioClip::~AudioClip() = default;

// The constructor's checks apply, so a bad rate, channel count or sample count throws.
std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, int channels,
                                                 std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), FloatToPcm);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    auto path = engine::Resources::FindFile(name, ".wav");
    if (!path) {
        engine::Log::Warning("Sound " + std::string(name) + " not found under " +
                             engine::Resources::ContentRoot().string());
        return nullptr;
    }
    std::string error;
    // The samples are read at once unless the null backend is forced; then only the layout is
    // checked and decoding waits.
    auto clip = ReadWav(*path, error, !AudioSystem::NullBackendForced());
    if (!clip) engine::Log::Warning("Sound " + std::string(name) + " could not be read: " + error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ReadWav(const std::filesystem::path& path,
                                              std::string& error) {
    return ReadWav(path, error, true);
}

namespace {

// dataAt counts from the start of the file, and both data fields are in bytes.
struct WavLayout {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t dataAt = 0, dataBytes = 0;
};

// The format and the place of the samples in WAV bytes of `size` bytes, which `read(at, n,
// out)` copies from wherever they are (false when they cannot be read); nothing and `error`
// set when they are not a WAV file we read.
template <class Read>
std::optional<WavLayout> ReadLayout(size_t size, Read&& read, std::string& error) {
    uint8_t riff[12];
    // ReadLayout checks every range against `size` before it calls `read`; ParseWav's callback
    // copies without a check of its own and depends on that. A file under 12 bytes skips the read
    // and is reported as not being a WAV.
    if (size >= 12 && !read(0, 12, riff)) {
        error = "could not be read";
        return std::nullopt;
    }
    if (size < 12 || !IsTag(riff, "RIFF") || !IsTag(riff + 8, "WAVE")) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return std::nullopt;
    }
    WavLayout layout;
    bool haveFormat = false;
    uint16_t blockAlign = 0;
    bool haveData = false;

    size_t at = 12;
    // Fewer than 8 bytes at the end cannot hold a chunk header and are ignored. The condition also
    // keeps `size - body` from wrapping below zero.
    while (at + 8 <= size) {
        uint8_t header[8];
        if (!read(at, 8, header)) {
            error = "could not be read";
            return std::nullopt;
        }
        const uint32_t chunkSize = Read32(header + 4);
        const size_t body = at + 8;
        const size_t remaining = size - body;
        if (IsTag(header, "fmt ")) {
            if (chunkSize < 16 || chunkSize > remaining) {
                error = "truncated or malformed format chunk";
                return std::nullopt;
            }
            // Only the first 16 bytes are sure to be filled; those further on are used just for
            // the extensible format, which has to bring all 40.
            uint8_t f[40];
            if (!read(body, std::min<size_t>(chunkSize, sizeof f), f)) {
                error = "could not be read";
                return std::nullopt;
            }
            layout.format = Read16(f);
            layout.channels = Read16(f + 2);
            layout.rate = Read32(f + 4);
            blockAlign = Read16(f + 12);
            layout.bits = Read16(f + 14);
            if (layout.format == kFormatExtensible) {
                if (chunkSize < 40) {
                    error = "truncated or malformed format chunk";
                    return std::nullopt;
                }
                layout.format = Read16(f + 24);  // the first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (IsTag(header, "data")) {
            if (chunkSize > remaining) {
                error = "truncated: the data chunk says " + std::to_string(chunkSize) +
                        " bytes but the file holds " + std::to_string(remaining);
                return std::nullopt;
            }
            // Only the place is noted, so samples may come before the format chunk. Should there
            // be several data chunks, the last one counts.
            layout.dataAt = body;
            layout.dataBytes = chunkSize;
            haveData = true;
        } else if (chunkSize > remaining) {
            // When it comes before them instead, the loop ends here too and the checks below
            // report the chunk that was not found.
            break;  // a damaged chunk after the ones we need is harmless
        }
        // A 5-byte body at offset 20 puts the next header at 26. chunkSize is within `remaining`
        // here, so `at` passes the end by one byte at most.
        at = body + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
    }

    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    const uint16_t format = layout.format, bits = layout.bits, channels = layout.channels;
    if (format != kFormatPcm && format != kFormatFloat) {
        error = "unsupported encoding " + std::to_string(format) + " (PCM and float are read)";
        return std::nullopt;
    }
    const bool bitsOk =
        format == kFormatFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    if (channels < 1 || channels > AudioClip::kMaxChannels) {
        error =
            "unsupported channel count " + std::to_string(channels) + " (mono and stereo are read)";
        return std::nullopt;
    }
    if (layout.rate < static_cast<uint32_t>(AudioClip::kMinSampleRate) ||
        layout.rate > static_cast<uint32_t>(AudioClip::kMaxSampleRate)) {
        error = "unsupported sample rate " + std::to_string(layout.rate) + " Hz";
        return std::nullopt;
    }
    const uint16_t bytesPerSample = bits / 8;
    // Stereo at 16 bits needs a frame size of 4. Passing this check also proves blockAlign is not
    // zero, which the remainder below needs.
    if (blockAlign != channels * bytesPerSample) {
        error = "inconsistent format chunk (frame size " + std::to_string(blockAlign) + " bytes)";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    // With 4-byte frames, 10 bytes of data leave a remainder of 2 and are refused.
    if (layout.dataBytes % blockAlign != 0) {
        error = "truncated: the data chunk ends inside a frame";
        return std::nullopt;
    }
    if (layout.dataBytes == 0) {
        error = "holds no samples";
        return std::nullopt;
    }
    return layout;
}

std::vector<int16_t> DecodeSamples(const uint8_t* data, size_t bytes, uint16_t format,
                                   uint16_t bits) {
    // Relies on ReadLayout having limited `bits` to whole bytes, so this is never zero. Twelve
    // bytes at 24 bits give four samples, with the channels still interleaved.
    const uint16_t bytesPerSample = bits / 8;
    std::vector<int16_t> samples(bytes / bytesPerSample);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = DecodeSample(data + i * bytesPerSample, format, bits);
    return samples;
}

// `n` bytes at `at` of an open file, all of them or false.
bool ReadAt(int fd, size_t at, size_t n, uint8_t* out) {
    while (n > 0) {
        // pread may return less than asked, hence the loop. It takes its own offset and leaves the
        // descriptor's position alone.
        const ssize_t got = pread(fd, out, n, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before all the bytes were there, which counts as a failure
        // like an error does.
        if (got <= 0) return false;
        out += got;
        at += static_cast<size_t>(got);
        n -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::ReadWav(const std::filesystem::path& path, std::string& error,
                                              bool samplesNow) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return nullptr;
    }
    // Checked before anything is allocated, because the immediate path makes a buffer of the whole
    // file size.
    if (size > kMaxFileBytes) {
        error =
            path.string() + ": too large for a sound effect (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    // Made before the open so that the descriptor has an owner from the start, even when the
    // samples are read at once and Pending is then discarded.
    auto pending = std::make_unique<Pending>();
    pending->file = path.string();
    pending->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (pending->fd < 0) {
        error = path.string() + ": could not be read";
        return nullptr;
    }
    if (samplesNow) {
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (!ReadAt(pending->fd, 0, bytes.size(), bytes.data())) {
            error = path.string() + ": could not be read";
            return nullptr;
        }
        // The clip is named after the file without folder or extension: "sfx/hit.wav" gives "hit".
        auto clip = ParseWav(path.stem().string(), bytes, error);
        if (!clip) error = path.string() + ": " + error;
        return clip;
    }
    const int fd = pending->fd;
    auto layout = ReadLayout(
        static_cast<size_t>(size),
        [fd](size_t at, size_t n, uint8_t* out) { return ReadAt(fd, at, n, out); }, error);
    if (!layout) {
        error = path.string() + ": " + error;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(path.stem().string(), static_cast<int>(layout->rate),
                                            layout->channels, std::vector<int16_t>{});
    // The constructor counted 0 frames from the empty vector, so the length is set from the
    // layout: 400 bytes of 16-bit stereo are 400 / 2 / 2 = 100 frames.
    clip->frames_ = static_cast<int64_t>(layout->dataBytes / (layout->bits / 8) / layout->channels);
    pending->dataAt = static_cast<off_t>(layout->dataAt);
    pending->dataBytes = layout->dataBytes;
    pending->format = layout->format;
    pending->bits = layout->bits;
    clip->pending_ = std::move(pending);
    // Set only once pending_ is in place, because Decode dereferences it whenever this flag is
    // false.
    clip->decoded_.store(false, std::memory_order_release);
    return clip;
}

void AudioClip::Decode() const {
    std::lock_guard<std::mutex> lock(decodeMutex_);
    // A thread that waited for the lock finds the work done and leaves. Relaxed is enough, as the
    // mutex already orders the two.
    if (decoded_.load(std::memory_order_relaxed)) return;
    const Pending& p = *pending_;
    std::vector<uint8_t> bytes(p.dataBytes);
    if (ReadAt(p.fd, static_cast<size_t>(p.dataAt), bytes.size(), bytes.data())) {
        samples_ = DecodeSamples(bytes.data(), bytes.size(), p.format, p.bits);
    } else {
        // Cut short since it was loaded: the length it was loaded with, in silence.
        engine::Log::Warning("Sound " + name_ + ": " + p.file +
                             " could not be read again; it plays silent");
        // 100 stereo frames become 200 zeros, so the sample count still agrees with frames_.
        samples_.assign(static_cast<size_t>(frames_ * channels_), 0);
    }
    // Closes the file and ends the life of `p`, so it has to come after the last use of either.
    pending_.reset();
    // Comes last, with release order: a thread that reads true with acquire order also sees the
    // finished samples_.
    decoded_.store(true, std::memory_order_release);
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(std::string name, std::span<const uint8_t> bytes,
                                               std::string& error) {
    // The bytes are used only during the call. `error` carries no file name here; ReadWav puts the
    // path in front.
    auto layout = ReadLayout(
        bytes.size(),
        [bytes](size_t at, size_t n, uint8_t* out) {
            std::memcpy(out, bytes.data() + at, n);
            return true;
        },
        error);
    if (!layout) return nullptr;
    return std::make_shared<AudioClip>(
        std::move(name), static_cast<int>(layout->rate), layout->channels,
        DecodeSamples(bytes.data() + layout->dataAt, layout->dataBytes, layout->format,
                      layout->bits));
}

// Writes 16-bit PCM whatever the clip was read from, so a 24-bit or float source does not get its
// extra precision back.
std::vector<uint8_t> AudioClip::EncodeWav() const {
    const auto dataBytes = static_cast<uint32_t>(Samples().size() * 2);
    std::vector<uint8_t> out;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // chunk's header.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field, so the header adds 44 - 8 = 36: with 400 bytes of
    // samples it is 436.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<uint16_t>(channels_));
    Put32(out, static_cast<uint32_t>(sampleRate_));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400. The frame size after it
    // is the value ReadLayout checks on the way back in.
    Put32(out, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    Put16(out, static_cast<uint16_t>(channels_ * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : Samples())
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool AudioClip::WriteWav(const std::filesystem::path& path, std::string& error) const {
    const auto bytes = EncodeWav();
    // Written beside the target and renamed over it, so a failed write leaves an existing file as
    // it was.
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        // The stream buffers, so a full disk may show only at the flush. The enclosing block
        // closes the file before the rename.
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
        // The message is taken before the clean-up, because remove overwrites `ec`.
        error = path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : Samples())
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

float AudioClip::Rms() const {
    // Keeps the mean below from dividing by zero. Samples of 16384 and -16384 give 0.5.
    if (Samples().empty()) return 0;
    double sum = 0;
    for (int16_t s : Samples())
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(Samples().size())) / 32768.0);
}

}  // namespace audio
