#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace audio {

class AudioSystem;

// Plays one-shots at its own volume. Overlapping one-shots never cut each other; volume and
// mute apply at once to everything this source is sounding. Disabling the source stops its
// sounds, and so does destroying it.
class AudioSource final : public engine::Component {
public:
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // Plays `clip` once at Volume() * volumeScale. Nothing (with a warning) for a missing clip
    // or a source that is disabled or on an inactive object.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // One-shots of this source still sounding.
    int VoiceCount() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    AudioSystem& Audio();
    void SendGain();

    AudioSystem* system_ = nullptr;
    int id_ = 0;
    float volume_ = 1;
    bool mute_ = false;
};

}  // namespace audio
