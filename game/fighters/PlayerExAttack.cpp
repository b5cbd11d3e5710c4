// The player's charged special move: the charge feedback, and the flurry of jabs fired from the
// released limb's root towards the side opposite the release point.

#include <optional>

#include "game/core/GameManager.h"
#include "game/data/ConfigData.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/Player.h"
#include "game/tables/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/sdk/HapticTypes.h"

namespace TavrikBattle {

using engine::Vector3;
using GameLib::GameEvent;
using GameLib::GameEventType;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using JointId = JointAnchor::JointId;

namespace {

// The charge haptic: the preset list (light, medium, heavy impact) entry of the setting mod 3.
sdk::HapticTypes ChargeHaptic() {
    constexpr sdk::HapticTypes list[] = {sdk::HapticTypes::LightImpact,
                                         sdk::HapticTypes::MediumImpact,
                                         sdk::HapticTypes::HeavyImpact};
    const int n = ConfigData::GetValue<int>(Config::ExAttackReadyHapticType);
    return list[((n % 3) + 3) % 3];
}

void PlaySound(SoundManager::SoundId id) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(id);
}

// The limb of a drag, charge or attack event: a JointId, or its number.
std::optional<JointId> JointOf(const GameEvent& e) {
    if (const auto* id = e.ParamAs<JointId>()) return *id;
    if (const auto* n = e.ParamAs<int>())
        if (*n >= 0 && *n < JointAnchor::JointIdCount) return static_cast<JointId>(*n);
    return std::nullopt;
}

// Counts a running flurry for as long as its routine lives, however the routine ends.
struct RunCount {
    int& runs;
    explicit RunCount(int& r) : runs(r) { ++runs; }
    ~RunCount() { --runs; }
    RunCount(const RunCount&) = delete;
    RunCount& operator=(const RunCount&) = delete;
};

}  // namespace

void Player::OnNotificationChargeMax(GameEvent& e) {
    if (!IsPlayer()) return;
    const std::optional<JointId> id = JointOf(e);
    if (!id) return;
    const JointAnchor* anchor = GetJointPoint(*id);
    const Vector3 end =
        anchor && anchor->LinkTransform ? anchor->LinkTransform->Position() : GetCenterPos();
    CreateEffect(ChargeMaxEffect, end);
    PlaySound(SoundManager::SoundId::ExMax);
    if (GameManager::Instance) GameManager::Instance->Haptic(ChargeHaptic());
}

void Player::OnNotificationExAttackPlayer(GameEvent& e) {
    if (!IsPlayer()) return;
    if (const std::optional<JointId> id = JointOf(e)) ExAttack(*id);
}

void Player::ExAttack(JointId jointId) {
    if (!IsPlayer()) return;
    SendEvent(GameEventType::CommandAnchorPointHide);
    StartCoroutine(ExAttackRoutine(jointId));
}

// Runs after the frame updates (the handle has put the anchor at the release point by then) and
// before the limb rig, which bends the limb onto the jab position.
engine::Routine Player::ExAttackRoutine(JointId jointId) {
    RunCount running(m_ExAttackRuns);
    m_ExAttackState = StateExAttack01::Start;
    PlaySound(SoundManager::SoundId::ExAttack);
    JointAnchor* anchor = GetJointPoint(jointId);
    if (anchor && anchor->LinkRootTransform) {
        const Vector3 o = anchor->LinkRootTransform->Position();
        const Vector3 q = anchor->transform()->Position();
        engine::Transform* moved = GetJointTransform(jointId);
        auto* atk = anchor->AttackCollider ? anchor->AttackCollider->GetComponent<CharacterAtkHit>()
                                           : nullptr;
        const float exPow = ConfigData::GetValue<float>(Config::ExAtkForcePow);
        for (int jab = 0; jab < ExAttackJabCount; ++jab) {
            Vector3 away = o - q;
            away.z = 0;
            const Vector3 n = away.Normalized();
            const Vector3 jitter{engine::Random::Value() - 0.5f, engine::Random::Value() - 0.5f,
                                 0.0f};
            const Vector3 t = o + n * ExAttackReach + jitter;
            if (atk) {
                Vector3 force = (t - o) * exPow;
                force.z = 0;
                atk->Force = force;
                atk->AttrDown = true;
            }
            anchor->EnableAttackCollider();

            m_ExAttackState = StateExAttack01::Forward;
            for (float leg = 0; leg < ExAttackLegTime;) {
                leg += engine::Time::DeltaTime();
                moved->SetPosition(o + (t - o) * engine::Mathf::Clamp01(leg / ExAttackLegTime));
                co_await engine::NextFrame{};
            }
            m_ExAttackState = StateExAttack01::Back;
            for (float leg = 0; leg < ExAttackLegTime;) {
                leg += engine::Time::DeltaTime();
                moved->SetPosition(t + (o - t) * engine::Mathf::Clamp01(leg / ExAttackLegTime));
                co_await engine::NextFrame{};
            }
        }
        // A last jab that found nobody would leave the hand armed with a knock-down: whoever
        // walked into it later would be thrown. A second flurry of the same limb still needs it.
        if (m_ExAttackRuns == 1) anchor->DisableAttackCollider();
    }
    SendEvent(GameEventType::NotificationExAttackEndPlayer, jointId);
    SendEvent(GameEventType::CommandAnchorPointOn);
    co_await engine::NextFrame{};
}

}  // namespace TavrikBattle
