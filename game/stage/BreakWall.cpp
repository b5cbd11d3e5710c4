/*
 * Runs a wall from intact to broken. Both collision callbacks work out a contact point and pass it
 * to Hit, which filters the collider, takes a point of life and either throws the fighter back or
 * calls ExecBreakWall. Awake must gather the colliders before Start builds the wall, because
 * CreateWallObject switches them on. The same build runs again on each level-init event. The
 * broken flag closes Hit and ExecBreakWall once the wall has gone.
 */
#include "game/stage/BreakWall.h"

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigData.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/Player.h"
#include "game/stage/BreakWall_CrackObj.h"
#include "game/tables/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/HapticTypes.h"

namespace TavrikBattle {

using engine::Vector3;
using GameLib::GameEventManager;
using GameLib::GameEventType;
using SoundId = SoundManager::SoundId;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using ThirdParty::OptionSetting;

namespace {

// The name is recorded even when there is no sound manager, so the log shows what was asked for,
// not what was heard.
void Play(SoundId id, std::vector<const char*>& played) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(id);
    played.push_back(ToString(id));
}

}  // namespace

void BreakWall::Awake() {
    m_Collider.clear();
    for (physics::Collider* c : gameObject()->GetComponents<physics::Collider>())
        m_Collider.emplace_back(c);
    // Straight on the bus, tied to this wall's life: a wall destroyed with its arena is
    // never called again.
    m_InitLevelHandle = GameLib::GameEventHandle::Bind(this, &BreakWall::OnNotificationInitLevel);
    m_InitLevelHandle.TiedTo(AliveToken());
    GameEventManager::AppendEventHandle(GameEventType::NotificationInitLevel, m_InitLevelHandle);
}

void BreakWall::OnDestroy() {
    GameEventManager::RemoveEventHandle(GameEventType::NotificationInitLevel, m_InitLevelHandle);
}

void BreakWall::Start() {
    // The remote setting replaces the designer's number; the bonus option comes after it and wins,
    // so a bonus wall with life 1 breaks on the first hit.
    if (WallLifeRemoteConfig) WallLife = ConfigData::GetValue<int>(Config::WallLife);
    if (GameManager::Instance && GameManager::Instance->IsBonusStage() &&
        OptionSetting::BonusWallLife1())
        WallLife = 1;
    // (The broken-wall template is never live in the scene, so there is nothing to hide.)
    CreateWallObject();
}

void BreakWall::OnNotificationInitLevel(GameLib::GameEvent&) {
    CreateWallObject();
}

void BreakWall::CreateWallObject() {
    if (engine::GameObject* old = m_BreakWallInstance.Get()) engine::Destroy(old);
    // Cleared by hand because the next block is skipped when there is no broken-wall template, and
    // the reference would otherwise still name the old instance.
    m_BreakWallInstance.Reset();
    if (BreakedWallObject) {
        engine::GameObject* instance = BreakedWallObject.Instantiate(transform());
        // Kept hidden until ExecBreakWall shows it, so breaking needs no instantiation at that
        // moment.
        instance->SetActive(false);
        m_BreakWallInstance = instance;
    }
    // Virtual: BreakWallNotFracture resets its dissolve here instead of switching a model on.
    WallObjectSetActive(true);
    for (const auto& c : m_Collider)
        if (physics::Collider* collider = c.Get()) collider->SetEnabled(true);
}

void BreakWall::WallObjectSetActive(bool flag) {
    if (engine::GameObject* wall = WallObject.Get()) wall->SetActive(flag);
}

void BreakWall::OnTriggerEnter(physics::Collider* other) {
    if (!other) return;
    // A trigger reports no contact points, so the point of the other collider nearest the wall's
    // origin stands in for one.
    Hit(*other, other->ClosestPoint(transform()->Position()));
}

void BreakWall::OnCollisionEnter(const physics::Collision& collision) {
    if (!collision.rigidbody || !collision.collider) return;
    // A collision may list no contacts; the other collider's centre is used then, so the sparks
    // still have a place.
    const Vector3 contact = collision.ContactCount() > 0 ? collision.GetContact(0).point
                                                         : collision.collider->WorldCenter();
    Hit(*collision.collider, contact);
}

// Only a fighter's own colliders count, and only while it flies as a ragdoll towards the wall:
// a wall's broken pieces, a dropped item box or a fighter walking into it change nothing.
void BreakWall::Hit(const physics::Collider& other, Vector3 contact) {
    // Several colliders can report one impact, and a break may come between two reports; the later
    // ones end here.
    if (m_bBreak) return;
    Player* fighter = other.gameObject()->GetComponentInParent<Player>();
    if (!fighter || !fighter->IsRagdoll()) return;
    const Vector3 v = fighter->Velocity();
    const float wallX = transform()->Position().x;
    const float fighterX = fighter->GetCenterPos().x;
    // A fighter already past the wall's centre and moving away does not count. With the wall at x
    // 5 and v.x 3, a fighter at x 4 hits it and one at x 6 is ignored. With v.x 0 neither test
    // holds, so the hit counts.
    if ((v.x > 0 && wallX < fighterX) || (v.x < 0 && wallX > fighterX)) return;

    --WallLife;
    SetValueToCrackModel(WallLife);
    PlayShockEF(contact);
    std::vector<const char*> sounds;
    BreakWall_CrackObj* crack = _crackModel.Get();
    // Compares with the life after this hit, and for equality, so the sound comes once: with life
    // 3 and DisplayTiming 1 it is the second hit that cracks.
    if (ConfigData::GetValue<bool>(Config::WallSE) && crack && crack->DisplayTiming == WallLife)
        Play(SoundId::CrackGlass, sounds);
    if (WallLife <= 0) {
        // ExecBreakWall starts a sound list of its own, so the crack sound of this hit is logged
        // first or it would be missing from the trace.
        if (!sounds.empty()) LogWall("hit, life " + std::to_string(WallLife), sounds);
        ExecBreakWall();
        return;
    }
    GameEventManager::SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::LightImpact);
    const float r = ConfigData::GetValue<float>(Config::WallReflectPow);
    fighter->ClearForceRagdoll();
    // Sideways motion is reversed, vertical motion keeps its direction, and depth is dropped. With
    // v (10, 4, 0) and r 0.5 the push is (-5, 2, 0). v was copied before the forces were cleared,
    // so it is still the speed of arrival.
    fighter->AddForceRagdoll({-v.x * r, v.y * r, 0.0f});
    Play(SoundId::HitWall, sounds);
    LogWall("hit, life " + std::to_string(WallLife), sounds);
}

void BreakWall::SetValueToCrackModel(int value) {
    if (!ConfigData::GetValue<bool>(Config::WallCrackVFX)) return;
    if (BreakWall_CrackObj* crack = _crackModel.Get()) crack->SetWallLife(value);
}

void BreakWall::PlayShockEF(Vector3 position) {
    if (!ConfigData::GetValue<bool>(Config::WallShockEF)) return;
    render::ParticleSystem* shock = _shockEF.Get();
    if (!shock) return;
    engine::Transform* t = shock->transform();
    // Keeps the effect's own x and takes only height and depth from the contact, so the sparks
    // stay in the plane where the effect was placed.
    t->SetPosition({t->Position().x, position.y, position.z});
    shock->Play();
}

void BreakWall::ExecBreakWall() {
    if (m_bBreak) return;
    // Set before anything else, so a listener or callback that comes back into this method returns
    // at once and the break is announced once.
    m_bBreak = true;
    WallObjectSetActive(false);
    if (engine::GameObject* broken = m_BreakWallInstance.Get()) broken->SetActive(true);
    for (const auto& c : m_Collider)
        if (physics::Collider* collider = c.Get()) collider->SetEnabled(false);
    GameEventManager::SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::HeavyImpact);
    std::vector<const char*> sounds;
    Play(SoundId::BrakeWall, sounds);
    if (ConfigData::GetValue<bool>(Config::WallSE)) Play(SoundId::BreakGlass, sounds);
    LogWall("broke", sounds);
    // Last, so listeners find the wall already hidden or dissolving, its colliders off and its
    // pieces shown.
    OnBreakWallEvent.Invoke();
}

// One line per hit and per break, with the sounds it asked for, so a trace tells the walls'
// story.
void BreakWall::LogWall(const std::string& what, const std::vector<const char*>& sounds) const {
    std::string line = "Wall " + gameObject()->Name() + " " + what;
    for (size_t i = 0; i < sounds.size(); ++i)
        line += (i == 0 ? ": " : ", ") + std::string(sounds[i]);
    engine::Log::Info(line);
}

}  // namespace TavrikBattle
