#pragma once

#include <memory>

#include "game/tables/SoundManager.h"
#include "platform/engine/Json.h"

namespace audio {
class AudioClip;
}

namespace TavrikBattle {

// The clip of every sound effect. Loaded (clips included) at start-up by the loading scene,
// whatever the sound switch says, so that no fight frame waits for the files; without that, by
// the first effect played while sound is on. Kept for the life of the process.
//
// content/settings/SoundSetting.json: one member per SoundId, naming a clip resource
// (content/sounds/<name>.wav); an empty or absent member leaves that effect silent.
//   { "HitAttack": "HitAttack", "CriticalHitAttack": "CriticalHitAttack", ...,
//     "ShieldBreak": "ShieldBreak" }
class SoundSetting {
public:
    static constexpr const char* kResourceName = "SoundSetting";
    using Clip = std::shared_ptr<const audio::AudioClip>;

    Clip HitAttack, CriticalHitAttack, HitWall, BrakeWall, CrackGlass, BreakGlass, Win, Lose, ExMax,
        ExAttack, ShieldHit, ShieldBreak;

    static SoundSetting* Instance();
    // Whether the asset has been loaded (playing an effect with sound off loads nothing).
    static bool IsLoaded() { return s_instance != nullptr; }
    // Forgets the cached asset (tools and tests).
    static void DestroyInstance();
    // Loads the named clips; a clip that cannot be read is left empty, with the loader's
    // warning.
    static std::shared_ptr<SoundSetting> FromJson(const engine::Json& json);

    // The clip bound to `id`; an id outside the enumeration gives the HitAttack clip.
    const Clip& GetClip(SoundManager::SoundId id) const;

private:
    static Clip SoundSetting::*Field(SoundManager::SoundId id);

    static std::shared_ptr<SoundSetting> s_instance;
};

}  // namespace TavrikBattle
