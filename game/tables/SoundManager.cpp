/*
 * Plays effects by id: PlaySound looks the clip up in SoundSetting and fires it on AudioSource,
 * while Awake and OnDestroy maintain the shared Instance.
 */
#include "game/tables/SoundManager.h"

#include "game/data/Data.h"
#include "game/tables/SoundSetting.h"
#include "platform/audio/AudioSource.h"

namespace TavrikBattle {

SoundManager* SoundManager::Instance = nullptr;

const char* ToString(SoundManager::SoundId id) {
    // Must stay in the order of the enum values. SoundSetting::FromJson also uses these strings as
    // its JSON member names.
    static const char* const kNames[SoundManager::kSoundIdCount] = {
        "HitAttack",  "CriticalHitAttack", "HitWall",   "BrakeWall",
        "CrackGlass", "BreakGlass",        "Win",       "Lose",
        "ExMax",      "ExAttack",          "ShieldHit", "ShieldBreak"};
    const int i = static_cast<int>(id);
    return i >= 0 && i < SoundManager::kSoundIdCount ? kNames[i] : "?";
}

void SoundManager::Awake() {
    Instance = this;
}

void SoundManager::OnDestroy() {
    // A newer manager may already have replaced Instance; the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::PlaySound(SoundId id) {
    if (!HyperCasualTemplate::Data::IsSoundOn()) return;
    const auto& clip = SoundSetting::Instance()->GetClip(id);
    if (!clip || !AudioSource) return;
    AudioSource->PlayOneShot(clip);
}

}  // namespace TavrikBattle
