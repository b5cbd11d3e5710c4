#pragma once

#include "platform/engine/Component.h"

namespace audio {
class AudioSource;
}

namespace TavrikBattle {

// The main scene's one player of sound effects. Gameplay code anywhere asks
// SoundManager::Instance to play an effect by id; the clip bound to the id in SoundSetting
// plays once on AudioSource, overlapping whatever is still sounding, unless the player has
// switched sound off.
class SoundManager final : public engine::Component {
public:
    // Values are fixed. "BrakeWall" is spelt so on purpose: the asset field has the same name.
    enum class SoundId {
        HitAttack = 0,
        CriticalHitAttack = 1,
        HitWall = 2,
        BrakeWall = 3,
        CrackGlass = 4,
        BreakGlass = 5,
        Win = 6,
        Lose = 7,
        ExMax = 8,
        ExAttack = 9,
        ShieldHit = 10,
        ShieldBreak = 11,
    };
    static constexpr int kSoundIdCount = 12;

    // The manager created last; cleared when it is destroyed.
    static SoundManager* Instance;

    // designer field: the source every effect plays on
    audio::AudioSource* AudioSource = nullptr;

    // With sound off nothing is loaded or played. Otherwise the clip bound to `id` (an id
    // outside the enumeration takes the HitAttack clip) plays once; an unbound clip is silence.
    void PlaySound(SoundId id);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
};

// The member name of an id ("BrakeWall"); its number as text outside the enumeration.
const char* ToString(SoundManager::SoundId id);

}  // namespace TavrikBattle
