/*
 * Connects a component to the audio system through a numeric source id. Registration is lazy: the
 * first call that needs the system obtains it, takes an id and sends the current gain. Volume and
 * mute are kept here and sent as one combined gain, so unmuting restores the earlier volume.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace audio {

AudioSystem& AudioSource::Audio() {
    if (!system_) {
        system_ = engine::Runtime::Current().EnsureSystem<AudioSystem>();
        id_ = system_->AddSource();
        system_->SetSourceGain(id_, mute_ ? 0.0f : volume_);
    }
    return *system_;
}

// Muting sends a gain of 0 but stops nothing; voices keep advancing and can be heard again after
// unmuting.
void AudioSource::SendGain() {
    Audio().SetSourceGain(id_, mute_ ? 0.0f : volume_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silence
    SendGain();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    SendGain();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        engine::Log::Warning("AudioSource on " + gameObject()->Name() +
                             ": PlayOneShot was given no clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        engine::Log::Warning("AudioSource on " + gameObject()->Name() + " is disabled; " +
                             clip->Name() + " was not played");
        return;
    }
    Audio().Play(id_, std::move(clip), volumeScale);
}

// Reads system_ directly, so asking for a count does not register a source.
int AudioSource::VoiceCount() const {
    return system_ ? system_->VoiceCount(id_) : 0;
}

void AudioSource::Awake() {
    Audio();
}

// Without a system nothing was ever played, so there is nothing to stop.
void AudioSource::OnDisable() {
    if (system_) system_->StopSource(id_);
}

void AudioSource::OnDestroy() {
    if (system_) system_->RemoveSource(id_);
}

}  // namespace audio
