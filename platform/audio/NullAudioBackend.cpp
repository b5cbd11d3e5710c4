/*
 * Records each play and runs a mixer without output, so voices still end on time. BeginFrame
 * drives that clock from real seconds.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace audio {

void NullAudioBackend::Play(int source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    PlayRecord record;
    record.clip = clip->Name();
    // Without a runtime there is no clock to read, so frame and time keep their defaults.
    if (engine::Runtime::HasCurrent()) {
        record.frame = engine::Time::FrameCount();
        record.time = engine::Time::GameTime();
    }
    record.source = source;
    // The source's gain at this moment; later volume changes do not alter the record.
    record.gain = (volumeScale > 0 ? volumeScale : 0) * mixer_.SourceGain(source);
    plays_.push_back(std::move(record));
    mixer_.Play(nextVoice_++, source, std::move(clip), volumeScale);
}

void NullAudioBackend::StopSource(int source) {
    mixer_.StopSource(source);
}

void NullAudioBackend::RemoveSource(int source) {
    mixer_.RemoveSource(source);
}

void NullAudioBackend::BeginFrame(float realSeconds) {
    if (!(realSeconds > 0)) return;
    // Fractions carry over: 735.4 pending frames skip 735 and leave 0.4.
    pendingFrames_ += static_cast<double>(realSeconds) * kSampleRate;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_.Skip(static_cast<int64_t>(whole));
    mixer_.Finished().clear();
}

}  // namespace audio
