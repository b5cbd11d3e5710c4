/*
 * Keeps one lazily loaded table of clips, with a member per sound id. FromJson fills the members
 * and GetClip reads them, both through Field, so an id leads to the same member either way.
 */
#include "game/tables/SoundSetting.h"

#include "game/tables/SettingJson.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

using SoundId = SoundManager::SoundId;

std::shared_ptr<SoundSetting> SoundSetting::s_instance;

SoundSetting* SoundSetting::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::Load<SoundSetting>(kResourceName);
        // When nothing loads, an empty table is cached instead. Callers can then use the result
        // without a null check, and the load is not tried again on every effect.
        if (!s_instance) s_instance = std::make_shared<SoundSetting>();
    }
    return s_instance.get();
}

void SoundSetting::DestroyInstance() {
    s_instance.reset();
}

// Returns a pointer to member, not a clip, so one switch serves both the const read in GetClip and
// the write in FromJson.
SoundSetting::Clip SoundSetting::*SoundSetting::Field(SoundId id) {
    switch (id) {
        case SoundId::HitAttack:
            return &SoundSetting::HitAttack;
        case SoundId::CriticalHitAttack:
            return &SoundSetting::CriticalHitAttack;
        case SoundId::HitWall:
            return &SoundSetting::HitWall;
        case SoundId::BrakeWall:
            return &SoundSetting::BrakeWall;
        case SoundId::CrackGlass:
            return &SoundSetting::CrackGlass;
        case SoundId::BreakGlass:
            return &SoundSetting::BreakGlass;
        case SoundId::Win:
            return &SoundSetting::Win;
        case SoundId::Lose:
            return &SoundSetting::Lose;
        case SoundId::ExMax:
            return &SoundSetting::ExMax;
        case SoundId::ExAttack:
            return &SoundSetting::ExAttack;
        case SoundId::ShieldHit:
            return &SoundSetting::ShieldHit;
        case SoundId::ShieldBreak:
            return &SoundSetting::ShieldBreak;
    }
    return &SoundSetting::HitAttack;
}

const SoundSetting::Clip& SoundSetting::GetClip(SoundId id) const {
    return this->*Field(id);
}

std::shared_ptr<SoundSetting> SoundSetting::FromJson(const engine::Json& json) {
    SettingJson::RequireObject(json, kResourceName);
    auto s = std::make_shared<SoundSetting>();
    for (int i = 0; i < SoundManager::kSoundIdCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        // The key is the id's ToString name: i = 3 reads the member "BrakeWall" and stores its
        // clip in the BrakeWall field.
        const std::string clip = SettingJson::String(json, ToString(id), kResourceName);
        if (!clip.empty()) (*s).*Field(id) = audio::AudioClip::Load(clip);
    }
    return s;
}

}  // namespace TavrikBattle
