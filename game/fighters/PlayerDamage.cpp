// The fighter's side of a blow: the hit pool of a frame, its resolve (shield, weak point, the
// rest), the knock-back, the knock-down into ragdoll and the bonus-stage launch, the killing
// blow, and the finishing slow motion of bonus stages.

#include <algorithm>
#include <cmath>

#include "game/camera/CameraController.h"
#include "game/camera/VirtualCamera.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/ActionPlayer.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/Player.h"
#include "game/fighters/ShieldController.h"
#include "game/fighters/SpringMove.h"
#include "game/fighters/TavrikEffect.h"
#include "game/tables/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/HapticTypes.h"
#include "platform/tween/Tween.h"

namespace TavrikBattle {

using engine::Mathf;
using engine::Vector3;
using GameLib::ActionType;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using ThirdParty::OptionSetting;

namespace {

// The stagger of a fighter whose shield takes a blow.
constexpr float kBlockShakeTime = 0.5f;
constexpr float kBlockShakeStrength = 0.2f;
constexpr int kBlockShakeVibrato = 10;
constexpr float kBlockShakeRandomness = 90.0f;

// The finishing slow motion narrows the weak-point camera, then gives it back its lens.
constexpr float kDeadlyFieldOfView = 45.0f;
constexpr float kFightFieldOfView = 60.0f;
constexpr float kDeadlyStartDelay = 0.02f;

void PlaySound(SoundManager::SoundId id) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(id);
}

void SwitchOff(CharacterAtkHit* atk) {
    if (atk && atk->Collider) atk->Collider->SetEnabled(false);
}

Vector3 ClosestPointOf(const CharacterAtkHit& atk, Vector3 p) {
    return atk.Collider ? atk.Collider->ClosestPoint(p) : atk.transform()->Position();
}

// A blow never pushes down: its vertical part is held at zero or above.
Vector3 KnockBack(float force, Vector3 atkForce) {
    return {force * atkForce.x, std::max(force * atkForce.y, 0.0f), 0.0f};
}

}  // namespace

// --- the pool --------------------------------------------------------------------------------

void Player::AppendHitPool(CharacterAtkHit* atk, CharacterDefHit* def) {
    if (!atk || !def) {
        engine::Log::Warning("A blow on " + gameObject()->Name() +
                             " came from a volume without CharacterAtkHit and is dropped");
        return;
    }
    if (!WeekPoint) {
        engine::Log::Warning("Fighter " + gameObject()->Name() +
                             " has no weak point; the blow is dropped");
        return;
    }
    HitPool entry;
    entry.atk = atk;
    entry.def = def;
    const Vector3 defCentre =
        def->Collider ? def->Collider->Bounds().center : def->transform()->Position();
    entry.HitPosition = ClosestPointOf(*atk, defCentre);
    entry.WeekHit = CheckInWeekPoint(ClosestPointOf(*atk, WeekPoint->Position()));
    HitPoolList.push_back(entry);
}

void Player::ClearHitPool() {
    HitPoolList.clear();
}

// At most one blow a frame: a shield block wins over the body, a weak-point contact over any
// other, and otherwise the first contact counts. The blow that counts ends its attack: its
// volume is switched off until the attacker arms it again.
void Player::CheckHitPool() {
    if (HitPoolList.empty()) return;
    const std::vector<HitPool> pool = std::move(HitPoolList);
    ClearHitPool();

    auto shield = std::find_if(pool.begin(), pool.end(), [](const HitPool& h) {
        return h.def->Site == CharacterDefHit::HitSite::Shield;
    });
    if (shield != pool.end()) {
        if (ShieldController) ShieldController->HitShield();
        SwitchOff(shield->atk);
        // The blocked limb springs back at once, without its lunge.
        if (Player* attacker = shield->atk->Player)
            if (JointAnchor* anchor = attacker->GetJointPoint(shield->atk))
                if (auto* spring = anchor->GetComponent<SpringMove>()) spring->SpringBack();
        tween::ShakePosition(transform(), kBlockShakeTime, kBlockShakeStrength, kBlockShakeVibrato,
                             kBlockShakeRandomness, false, true)
            .SetTarget(gameObject());
        return;
    }

    auto chosen =
        std::find_if(pool.begin(), pool.end(), [](const HitPool& h) { return h.WeekHit; });
    if (chosen == pool.end()) chosen = pool.begin();
    Damage(0, *chosen);
    SwitchOff(chosen->atk);
}

// --- one blow --------------------------------------------------------------------------------

float Player::GetAtkForce(int level, int enemyLevel) {
    const float min = ConfigData::GetValue<float>(Config::AtkForceMin);
    const float max = ConfigData::GetValue<float>(Config::AtkForceMax);
    // A level cap of zero or less (a bad remote value) counts as 1, never as a division by 0.
    const int levelMax = std::max(1, ConfigData::GetValue<int>(Config::ParamLevelMax));
    const float lead = static_cast<float>(std::max(0, level - enemyLevel));
    return min + (max - min) * lead / static_cast<float>(levelMax);
}

bool Player::CheckInWeekPoint(Vector3 point) const {
    if (!WeekPoint) return false;
    return (WeekPoint->Position() - point).SqrMagnitude() < WeekPointRadius * WeekPointRadius;
}

void Player::OnHitAttack() {
    if (ActionPlayer)
        ActionPlayer->StartHitStop(AtkHitStopTime, AtkHitStopSpeed, AtkHitStopDelayTime);
}

void Player::Damage(int damage, const HitPool& hitPool) {
    (void)damage;
    const CharacterAtkHit& atk = *hitPool.atk;
    SetBlink(false);
    CreateEffect(HitEffectDamage, hitPool.HitPosition);

    // The power-up of a retried level helps the player's fighter on both sides.
    const Player* attacker = IsPlayer() ? PlayerManager::GetEnemy() : PlayerManager::GetPlayer();
    if (!attacker) attacker = atk.Player;
    const int attackLevel = attacker ? attacker->AtkLevel : 0;
    const int powup = GameManager::RewardPowupLevel();
    float force = IsPlayer() ? GetAtkForce(attackLevel, DefLevel + powup)
                             : GetAtkForce(attackLevel + powup, DefLevel);

    const bool weekPointRequired =
        !IsPlayer() || ConfigData::GetValue<bool>(Config::EnablePlayerWeekPoint);
    bool hard = IsRagdoll() && GetCenterPos().y > DownLimitY;
    const bool bonus = !IsPlayer() && GameManager::IsBonusLevel(Data::CurrentLevel());

    if (WeekPoint && (!weekPointRequired || hitPool.WeekHit)) {
        CreateEffect(HitEffectCriticalDamage, hitPool.HitPosition);
        force *= ConfigData::GetValue<float>(Config::CriticalAtkForcePow);
        if (bonus && OptionSetting::BonusDeadlyEffect()) StartCoroutine(DeadlyEffectRoutine());
        hard = true;
    }
    if (atk.AttrDown) force *= ConfigData::GetValue<float>(Config::ExAtkForcePow);
    // The body wobbles from where the blow landed, harder and longer the harder the blow.
    if (TavrikEffect) {
        engine::Transform* struck = hitPool.def->transform();
        TavrikEffect->Impact(struck, struck->InverseTransformPoint(hitPool.HitPosition),
                             force * ImpactWobblePow);
    }

    if (Life <= 0) {
        Life = 0;
        SendEvent(GameEventType::CommandShakeCamera, KillShakeCameraPow);
        AddForce(KnockBack(KillForcePow * force, atk.Force), true);
        Dead();
        return;
    }
    if (hard || atk.AttrDown)
        KnockDown(hitPool, force, hard, bonus);
    else
        OrdinaryHit(hitPool, force);
}

void Player::KnockDown(const HitPool& hitPool, float force, bool hard, bool bonus) {
    const CharacterAtkHit& atk = *hitPool.atk;
    ToRagdoll();
    Vector3 v = KnockBack(force, atk.Force);
    if (bonus) {
        // The bonus launch: as hard as the saved attack level allows, at a fixed angle above
        // the horizontal, away from the attacker.
        const int levelMin = ConfigData::GetValue<int>(Config::BonusForceLevelMin);
        const int levelMax = ConfigData::GetValue<int>(Config::BonusForceLevelMax);
        const float t = levelMax > 0 ? static_cast<float>(Data::AtkLevel()) / levelMax : 1.0f;
        const float e = Mathf::Lerp(GetAtkForce(levelMin, 1), GetAtkForce(levelMax, 1), t) *
                        ConfigData::GetValue<float>(Config::CriticalAtkForcePow);
        const float angle =
            (90.0f - static_cast<float>(ConfigData::GetValue<int>(Config::BonusForceAngle))) *
            Mathf::Deg2Rad;
        const Vector3 direction =
            Vector3{std::sin(angle) * Mathf::Sign(atk.Force.x), std::cos(angle), 0.0f}.Normalized();
        v = direction * (e * ConfigData::GetValue<float>(Config::BonusForcePow));
    }
    ClearForceRagdoll();
    AddForceRagdoll(v * KnockDownRagdollPow);
    if (bonus)  // the push of the bonus launch; Velocity keeps the launch's force
        for (physics::Rigidbody* b : RagdollRigidbodyList())
            b->AddForce(v * (KnockDownRagdollPow * (BonusLaunchPow - 1.0f)));
    CreateSmokeEffect();
    if (ActionPlayer) {
        ActionPlayer->StartHitStop(HitStopTime, HitStopSpeed, HitStopDelayTime);
        ActionPlayer->StartShake(HitShakeTime, HitShakePow);
    }
    SendEvent(GameEventType::CommandShakeCamera, HitShakeCameraPow);
    SendDamage(hard);
    SendEvent(GameEventType::CommandHaptic,
              hard ? sdk::HapticTypes::HeavyImpact : sdk::HapticTypes::LightImpact);
    PlaySound(hard ? SoundManager::SoundId::CriticalHitAttack : SoundManager::SoundId::HitAttack);
}

void Player::OrdinaryHit(const HitPool& hitPool, float force) {
    AddForce(KnockBack(force, hitPool.atk->Force), true);
    if (ActionPlayer) {
        switch (hitPool.def->Site) {
            case CharacterDefHit::HitSite::Low:
                ActionPlayer->Play(ActionType::DamageLow);
                break;
            case CharacterDefHit::HitSite::Middle:
                ActionPlayer->Play(ActionType::DamageMiddle);
                break;
            default:
                ActionPlayer->Play(ActionType::DamageHigh);
                break;
        }
        ActionPlayer->StartHitStop(HitStopTime, HitStopSpeed, HitStopDelayTime);
        ActionPlayer->StartShake(HitShakeTime, HitShakePow);
    }
    SendEvent(GameEventType::CommandShakeCamera, HitShakeCameraPow);
    SendDamage(false);
    PlaySound(SoundManager::SoundId::HitAttack);
}

void Player::SendDamage(bool hard) {
    SendEvent(IsPlayer() ? GameEventType::NotificationDamagePlayer
                         : GameEventType::NotificationDamageEnemy,
              hard);
}

// --- the finishing slow motion ---------------------------------------------------------------

// A weak-point blow on a bonus stage: the weak-point camera closes in on the fighters alone and
// time almost stops for a moment of real time.
engine::Routine Player::DeadlyEffectRoutine() {
    CameraController* controller =
        TargetCamera ? TargetCamera->gameObject()->GetComponent<CameraController>() : nullptr;
    if (TargetCamera) {
        if (controller) controller->SetEnabled(false);
        TargetCamera->FieldOfView = kDeadlyFieldOfView;
        if (GameManager::Instance) GameManager::Instance->ShowDeadlyEffect();
    }
    HideWeekPoint();
    co_await engine::Seconds{kDeadlyStartDelay};
    engine::Time::SetTimeScale(OptionSetting::DeadlyStopSpeed);
    {
        // A level that reloads inside the slow moment ends this routine with its fighter; the
        // next bout must not start at a crawl.
        struct RestoreTimeScale {
            ~RestoreTimeScale() {
                if (engine::Time::TimeScale() == OptionSetting::DeadlyStopSpeed)
                    engine::Time::SetTimeScale(1.0f);
            }
        } restore;
        co_await engine::RealSeconds{OptionSetting::DeadlyStopTime};
    }
    if (TargetCamera) {
        TargetCamera->FieldOfView = kFightFieldOfView;
        if (controller) controller->SetEnabled(true);
        if (GameManager::Instance) GameManager::Instance->HideDeadlyEffect();
    }
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace TavrikBattle
