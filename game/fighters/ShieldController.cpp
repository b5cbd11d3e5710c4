/*
 * Keeps the shield's remaining life and makes its look, effects and defence volumes agree with it.
 * Init loads the life and sets the matching state. Each HitShield then takes one life and ends in
 * either the damaged or the broken branch, and the broken one switches the volumes off.
 */
#include "game/fighters/ShieldController.h"

#include <algorithm>

#include "game/data/ConfigData.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/tables/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/HapticTypes.h"

namespace TavrikBattle {

using GameLib::GameEventType;
using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {
void PlaySound(SoundManager::SoundId id) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(id);
}
}  // namespace

void ShieldController::Start() {
    Init();
}

void ShieldController::Init() {
    _shieldLife = ConfigData::GetValue<int>(Config::ShieldLife);
    UpdateShieldModel(_shieldLife);
    if (_breakedWallObj) _breakedWallObj->SetActive(false);
    // A configured life of zero or less starts the shield broken: no look shows and its volumes
    // are off, but no break sound or event is sent.
    SetDefenceEnabled(_shieldLife > 0);
}

void ShieldController::UpdateShieldModel(int shieldLife) {
    const int c = static_cast<int>(_shieldModels.size());
    // With four looks, life 3 gives k = 3 and shows index 2, life 1 shows index 0, and life 0 asks
    // for index -1, which matches none. An empty list gives k = -1 at most, and the loop does not
    // run.
    const int k = std::min(shieldLife, c - 1);
    for (int i = 0; i < c; ++i) {
        engine::GameObject* model = _shieldModels[static_cast<size_t>(i)];
        if (!model) continue;
        model->SetActive(i == k - 1);
        model->transform()->SetLocalPosition(engine::Vector3::Zero());
        model->transform()->SetLocalRotation(engine::Quaternion::Identity());
    }
}

void ShieldController::HitShield() {
    // The floor at zero keeps further blows on a broken shield from driving the life negative.
    _shieldLife = std::max(_shieldLife - 1, 0);
    UpdateShieldModel(_shieldLife);
    const engine::Vector3 at = transform()->Position();
    if (_shieldLife > 0) {
        if (_shieldDamageEF) {
            _shieldDamageEF->transform()->SetPosition(at);
            _shieldDamageEF->Play();
        }
        PlaySound(SoundManager::SoundId::ShieldHit);
        SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::LightImpact);
        return;
    }
    if (_breakedWallObj) {
        // Moved before it is switched on, so it does not appear at its former place first.
        _breakedWallObj->transform()->SetPosition(at);
        _breakedWallObj->SetActive(true);
    }
    PlaySound(SoundManager::SoundId::ShieldBreak);
    // Passed as a component, so that the trace names its object.
    SendEvent(GameEventType::NotificationBreakShield, static_cast<engine::Component*>(this));
    SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::HeavyImpact);
    // The volumes stay off until Init runs again with some life.
    SetDefenceEnabled(false);
}

// The shield's own defence volumes: those under it whose site is the shield.
void ShieldController::SetDefenceEnabled(bool enabled) {
    for (CharacterDefHit* def : gameObject()->GetComponentsInChildren<CharacterDefHit>(true))
        if (def->Site == CharacterDefHit::HitSite::Shield && def->Collider)
            def->Collider->SetEnabled(enabled);
}

}  // namespace TavrikBattle
