/*
 * Sets up one fighter body, resets it for a bout and runs its frame work. Awake dresses the body,
 * wires its hit volumes and ragdoll, resets it, then subscribes to the bus. Level notifications
 * move it between waiting and fighting, and while fighting Update checks for a fall, turns an
 * animated body to its opponent or times a ragdoll's wake-up, and records the limb ends. ToRagdoll
 * and ToAniamtor are the paired switches between physics and animation, and m_IsRagdoll guards
 * both. LateUpdate resolves the pooled hits and puts the root back on the play plane.
 */
#include "game/fighters/Player.h"

#include <cmath>

#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TagName.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/effects/MatBlinking.h"
#include "game/fighters/ActionPlayer.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/ShieldController.h"
#include "game/scenes/ShapeModelView.h"
#include "game/tables/ShapeModel.h"
#include "game/tables/ShapeModelRef.h"
#include "game/tables/SkinSetting.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ragdoll/RagdollBlender.h"
#include "platform/ragdoll/RigidbodyCharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/HapticTypes.h"

namespace TavrikBattle {

using engine::GameObject;
using engine::Vector3;
using GameLib::ActionType;
using GameLib::GameEvent;
using GameLib::GameEventType;
using GameLib::TagName;
using HyperCasualTemplate::Data;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using ThirdParty::OptionSetting;
using JointId = JointAnchor::JointId;

namespace {

// The drag haptics pick from these by setting value modulo 3.
constexpr sdk::HapticTypes kHapticTypeList[] = {
    sdk::HapticTypes::LightImpact, sdk::HapticTypes::MediumImpact, sdk::HapticTypes::HeavyImpact};

// The weapon's attack volume is never thinner than this, so a stick still hits.
constexpr float kMinWeaponRadius = 0.08f;

// Depth first through the whole subtree, so call it after every child has been built or added;
// children attached later keep their own layer.
void SetLayerRecursively(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (engine::Transform* child : go.transform()->Children())
        SetLayerRecursively(*child->gameObject(), layer);
}

}  // namespace

// The right hand's entry must stay in both maps: GetActionTime and GetBackActionTime fall back to
// it with at(), which throws if it is absent.
Player::Player() {
    // The spring durations of the limbs, out and back.
    m_ActionTime = {{ActionType::Attack_Head, 0.15f},
                    {ActionType::Attack_HandL, 0.1f},
                    {ActionType::Attack_HandR, 7.0f / 60.0f},
                    {ActionType::Attack_FootL, 16.0f / 60.0f},
                    {ActionType::Attack_FootR, 19.0f / 60.0f}};
    // The way back starts as a copy, so a later change to one map leaves the other as it was.
    m_BackActionTime = m_ActionTime;
}

Player::~Player() = default;

// --- creation --------------------------------------------------------------------------------

void Player::Awake() {
    // The order matters. SetUpLooks may add a weapon volume that SetUpHitVolumes has to find,
    // SetUpRagdoll skips bodies by the CharacterAtkHit that SetUpHitVolumes adds, and Initialize
    // resets the lists these steps fill.
    BaseGameObject::Awake();
    SetUpLooks();
    PlayerManager::AddPlayer(this);
    SetUpHitVolumes();
    SetUpRagdoll();
    SubscribeSprings();
    Initialize();
    // Subscribed only after Initialize, so the handlers start from a body that is already set up.
    AppendEventHandle(GameEventType::NotificationInitLevel, &Player::OnNotificationInitLevel);
    AppendEventHandle(GameEventType::NotificationStartLevel, &Player::OnNotificationStartLevel);
    AppendEventHandle(GameEventType::NotificationAttackPlayer, &Player::OnNotificationAttackPlayer);
    AppendEventHandle(GameEventType::NotificationExAttackPlayer,
                      &Player::OnNotificationExAttackPlayer);
    AppendEventHandle(GameEventType::NotificationChargeMax, &Player::OnNotificationChargeMax);
    AppendEventHandle(GameEventType::NotificationDragStart, &Player::OnNotificationDragStart);
    AppendEventHandle(GameEventType::NotificationDragEnd, &Player::OnNotificationDragEnd);
    AppendEventHandle(GameEventType::NotificationDragPow, &Player::OnNotificationDragPow);
    AppendEventHandle(GameEventType::NotificationOnClickSkinItem,
                      &Player::OnNotificationOnClickSkinItem);
    ToAniamtor();
    // Weak point and shield come from the upgrade table by level, for the enemy's side only.
    if (!IsPlayer()) {
        const int level = Data::CurrentLevel();
        SetWeekPoint(UpgradeSetting::Instance()->GetEnemyWeekPoint(level));
        SetShield(UpgradeSetting::Instance()->GetEnemyUseShield(level));
    }
}

void Player::Start() {
    // Picks which weak-point marker shows: the bonus one for an enemy on a bonus level, otherwise
    // the ordinary one.
    SetWeekPointBonus(!IsPlayer() && GameManager::IsBonusLevel(Data::CurrentLevel()));
}

void Player::OnDestroy() {
    BaseGameObject::OnDestroy();
    PlayerManager::RemovePlayer(this);
}

void Player::SetUpLooks() {
    const SkinSetting* skins = SkinSetting::Instance();
    const int level = Data::CurrentLevel();
    // Null for the player's fighter; below, a non-null stage doubles as the test for "this is the
    // enemy". The enemy is dressed from the stage's entry, the player from the saved selection.
    const StageSettingItem* stage =
        IsPlayer() ? nullptr : &StageSetting::Instance()->GetStageSetting(level);

    const std::string material = stage ? skins->GetCharacterMaterial(stage->EnemyMaterialId)
                                       : skins->GetSkinMaterial(Data::SelectMat());
    if (!material.empty())
        if (auto mat = render::Material::Load(material)) SetCharacterMaterial(mat);
    // Left empty for the enemy, which is what makes SetBlink do nothing there.
    if (IsPlayer()) m_MatBlinkings = gameObject()->GetComponentsInChildren<MatBlinking>(true);

    if (stage) {
        SetHat(stage->EnemyHatId);
    } else {
        const std::string skin = Data::SelectSkin();
        // The selected skin may be something other than a hat; then no hat is put on.
        if (skins->GetHatSkin(skin)) SetHat(skin);
    }
    if (stage && WeaponRoot && stage->EnemyWeaponId >= 0) AttachWeapon(stage->EnemyWeaponId);
    if (stage && ScaleRoot) {
        // Boss levels take the configured scale, others 1. It is set here, before SetUpRagdoll
        // stores the rest pose and syncs physics, so both see the final size.
        const float s = GameManager::IsBossLevel(level)
                            ? ConfigData::GetValue<float>(Config::BossEnemyScale)
                            : 1.0f;
        ScaleRoot->SetLocalScale({s, s, s});
    }
}

// Sorts the body's colliders by tag: Attack volumes strike, Player or Enemy volumes take hits, and
// other tags are left alone. Each volume gets a link back to this fighter and to its collider, so
// a contact can be traced to both.
void Player::SetUpHitVolumes() {
    AttackColliderList.clear();
    for (physics::Collider* c : gameObject()->GetComponentsInChildren<physics::Collider>(true)) {
        GameObject* go = c->gameObject();
        if (go->CompareTag(TagName::Attack)) {
            auto* atk = go->GetComponent<CharacterAtkHit>();
            // A component already present is reused, as on the weapon volume that AttachWeapon
            // made.
            if (!atk) atk = go->AddComponent<CharacterAtkHit>();
            atk->Player = this;
            atk->Collider = c;
            AttackColliderList.push_back(c);
            // Attack volumes start switched off, so touching the opponent does not strike until
            // something arms them.
            c->SetEnabled(false);
        } else if (go->CompareTag(TagName::Player) || go->CompareTag(TagName::Enemy)) {
            auto* def = go->GetComponent<CharacterDefHit>();
            if (!def) def = go->AddComponent<CharacterDefHit>();
            def->Player = this;
            def->Collider = c;
        }
    }
}

void Player::SetUpRagdoll() {
    // These three lists run in parallel: entry i of each belongs to the same body, and Initialize
    // relies on that. Add or skip in all three together.
    m_RagdollRigidbodyList.clear();
    m_RagdollLocalPositions.clear();
    m_RagdollLocalRotations.clear();
    if (Ragdoll) {
        for (physics::Rigidbody* b : Ragdoll->GetComponentsInChildren<physics::Rigidbody>(true)) {
            // Bodies carrying an attack volume stay out of the ragdoll, so its forces, gravity,
            // kinematic switch and pose reset pass them by.
            if (b->GetComponent<CharacterAtkHit>()) continue;
            m_RagdollRigidbodyList.push_back(b);
            m_RagdollLocalPositions.push_back(b->transform()->LocalPosition());
            m_RagdollLocalRotations.push_back(b->transform()->LocalRotation());
        }
        m_RagdollBlender = Ragdoll->GetComponent<ragdoll::RagdollBlender>();
    }
    if (m_RagdollBlender) {
        m_RagdollBlender->GroundedState = GroundedState;
        m_RagdollBlender->GetUpFromBellyState = GetUpFromBellyState;
        m_RagdollBlender->GetUpFromBackState = GetUpFromBackState;
        if (HipRigidbody) m_RagdollBlender->HipBody = HipRigidbody;
        // Handed over last, once the state names and the hip body are in place.
        m_RagdollBlender->SetBodies(m_RagdollRigidbodyList);
    }
    m_CharacterController = GetComponent<ragdoll::RigidbodyCharacterController>();
    // The joints take the body's pose now, at its final size, as their rest.
    physics::Physics::SyncTransforms();
}

void Player::AttachWeapon(int weaponId) {
    const std::string model = SkinSetting::Instance()->GetWeaponPrefab(weaponId);
    engine::Prefab weapon = ShapeModelRef::MakePrefab(model);
    // An id without a usable template leaves the fighter unarmed; m_CurrentWeapon is then not
    // touched.
    if (!weapon) return;
    GameObject* go = weapon.Instantiate(WeaponRoot);
    go->transform()->SetLocalPosition(Vector3::Zero());
    go->transform()->SetLocalRotation(engine::Quaternion::Identity());
    ShapeModelView::Build(*go);
    // The weapon strikes with a capsule along its length.
    if (auto shape = ShapeModel::Load(model)) {
        const ShapeModel::Box box = shape->Bounds();
        const Vector3 size = box.Max - box.Min;
        GameObject* volume = GameObject::Create("WeaponAtkHit", go->transform());
        // The tag is what makes SetUpHitVolumes, which runs after this in Awake, register the
        // volume, fill in its links and switch it off.
        volume->SetTag(TagName::Attack);
        auto* capsule = volume->AddComponent<physics::CapsuleCollider>();
        capsule->SetIsTrigger(true);
        capsule->SetDirection(1);
        capsule->SetCenter((box.Min + box.Max) * 0.5f);
        // Half the wider of the two cross-section sides, with the minimum as a floor. A weapon 0.1
        // by 0.06 across gives max(0.08, 0.05) = 0.08; one 0.3 across gives 0.15.
        capsule->SetRadius(std::max(kMinWeaponRadius, std::max(size.x, size.z) * 0.5f));
        capsule->SetHeight(size.y);
        volume->AddComponent<CharacterAtkHit>();
    }
    // Done after the model and the strike volume exist, so both land on the fighter's layer.
    SetLayerRecursively(*go, gameObject()->Layer());
    m_CurrentWeapon = go;
}

// --- per level -------------------------------------------------------------------------------

void Player::Initialize() {
    // Cleared first: a fighter that died in the last bout is alive again before the rest of the
    // reset runs.
    m_IsDead = false;
    if (IsPlayer()) {
        AtkLevel = Data::AtkLevel();
        DefLevel = Data::DefLevel();
    } else {
        const StageSettingItem& stage =
            StageSetting::Instance()->GetStageSetting(Data::CurrentLevel());
        AtkLevel = stage.EnemyAtkLevel;
        DefLevel = stage.EnemyDefLevel;
    }
    ClearSmokeEffect();
    Life = LifeMax;
    // Each body is stopped and put to sleep before its stored local pose returns, so motion from
    // the last bout does not carry into this one.
    for (size_t i = 0; i < m_RagdollRigidbodyList.size(); ++i) {
        physics::Rigidbody* b = m_RagdollRigidbodyList[i];
        b->SetVelocity(Vector3::Zero());
        b->SetAngularVelocity(Vector3::Zero());
        b->Sleep();
        b->transform()->SetLocalPosition(m_RagdollLocalPositions[i]);
        b->transform()->SetLocalRotation(m_RagdollLocalRotations[i]);
    }
    // Leaves the ragdoll if the last bout ended in it; on a fighter already animated it only
    // switches RigidbodyDefHit off.
    ToAniamtor();
    // Called whether or not the fighter was ragdolled, unlike SetRagdolled(false), which
    // ToAniamtor reaches only from the ragdoll.
    if (m_RagdollBlender) m_RagdollBlender->ResetToAnimated();
    if (Animator) Animator->SetEnabled(true);
    for (physics::Collider* c : AttackColliderList)
        c->SetEnabled(false);
    if (ActionPlayer) ActionPlayer->Play(ActionType::Idle);
}

// --- per frame -------------------------------------------------------------------------------

void Player::Update() {
    // Written before the early returns, so the wake-up speed is set while waiting too.
    if (Animator)
        Animator->SetFloat(SpeedParameter, ConfigData::GetValue<float>(Config::WakeupAnimSpeed));
    // While waiting, or without an opponent, nothing below runs: no fall check, no turning, no
    // wake-up timer, and the recorded limb positions stay as they were.
    if (m_State == State::Wait) return;
    const Player* opponent = PlayerManager::GetEnemy(this);
    if (!opponent) return;

    // Taken before the fall check. A fighter that dies in this frame is ragdolled by Dead, so it
    // goes to UpdateRagdoll, which returns at once for the dead, and never turns to face anyone.
    const bool deadAtStart = m_IsDead;
    if (!m_IsDead) {
        const Vector3 p = GetCenterPos();
        // Falling below the stage always kills; leaving it sideways kills only when the option is
        // on. The limit is symmetric about x = 0.
        if (p.y < FallDeathY ||
            (OptionSetting::XLimitOverGameSet() && std::fabs(p.x) > OptionSetting::XLimit()))
            Dead();
    }
    if (!deadAtStart) {
        if (m_IsRagdoll)
            UpdateRagdoll();
        else
            FaceOpponent(*opponent);
    }
    RecordJoints();
}

void Player::FaceOpponent(const Player& opponent) {
    // Equal x counts as the opponent being to the right.
    const Vector3 wanted =
        opponent.GetCenterPos().x < GetCenterPos().x ? Vector3::Left() : Vector3::Right();
    // Turns gradually: each frame the new heading is one part wanted and three parts current.
    // Facing (0, 0, 1) with the opponent to the right gives (0.25, 0, 0.75), about (0.32, 0, 0.95)
    // once normalized, and later frames close in further.
    const Vector3 forward = ((wanted + transform()->Forward() * 3.0f) * 0.25f).Normalized();
    if (forward.SqrMagnitude() > 0) transform()->SetForward(forward);
}

void Player::UpdateRagdoll() {
    // The dead stay down: without this a still corpse would get up after the wake-up time.
    if (m_IsDead || !HipRigidbody) return;
    // Stillness has to be unbroken. One frame at or above the limit sends the timer back to zero,
    // so a sliding or bouncing body does not wake.
    if (HipRigidbody->Velocity().Magnitude() < WakeupStillSpeed)
        m_StopTimer += engine::Time::DeltaTime();
    else
        m_StopTimer = 0;
    if (m_StopTimer > ConfigData::GetValue<float>(Config::WakeupSecond)) ToAniamtor();
}

void Player::RecordJoints() {
    // Keeps the last position of each limb that has a link transform, for PopJointOrgPos.
    for (JointAnchor* anchor : JointAnchorList)
        if (anchor && anchor->LinkTransform)
            m_JointPositions[anchor->Id] = anchor->LinkTransform->Position();
}

void Player::LateUpdate() {
    // Contacts pooled during the frame are resolved before the root is flattened, so any z offset
    // present by then is removed in the same frame.
    CheckHitPool();
    // Fighters live on the play plane.
    const Vector3 p = transform()->Position();
    if (p.z != 0.0f) transform()->SetPosition({p.x, p.y, 0.0f});
}

// --- queries ---------------------------------------------------------------------------------

bool Player::IsGetup() const {
    return m_CharacterController && m_CharacterController->Enabled();
}

engine::Transform* Player::GetCenterTransform() const {
    // The hips stand for the body because a ragdoll can carry them away from the root; without a
    // hip body the root is used.
    return HipRigidbody ? HipRigidbody->transform() : transform();
}

Vector3 Player::GetCenterPos() const {
    return GetCenterTransform()->Position();
}

void Player::AddForce(Vector3 force, bool freezeRot) {
    if (Rigidbody) {
        // Passing false frees rotation by leaving only the z position frozen. Passing true does
        // not add a freeze; it keeps the constraints as they are.
        if (!freezeRot) Rigidbody->SetConstraints(physics::RigidbodyConstraints::FreezePositionZ);
        Rigidbody->AddForce(force);
    }
    // Stores the force itself, even when there is no root body to push.
    m_Velocity = force;
}

JointAnchor* Player::GetJointPoint(JointId id) const {
    for (JointAnchor* anchor : JointAnchorList)
        if (anchor && anchor->Id == id) return anchor;
    return nullptr;
}

JointAnchor* Player::GetJointPoint(const CharacterAtkHit* atk) const {
    if (!atk) return nullptr;
    for (JointAnchor* anchor : JointAnchorList)
        if (anchor && anchor->AttackCollider &&
            anchor->AttackCollider->GetComponent<CharacterAtkHit>() == atk)
            return anchor;
    return nullptr;
}

engine::Transform* Player::GetJointTransform(JointId id) const {
    JointAnchor* anchor = GetJointPoint(id);
    return anchor ? anchor->transform() : nullptr;
}

Vector3 Player::GetJointPos(JointId id) const {
    engine::Transform* t = GetJointTransform(id);
    // An unknown limb yields the world origin, which a caller cannot tell from a real position
    // there.
    return t ? t->Position() : Vector3::Zero();
}

void Player::SetJointPos(JointId id, Vector3 pos) {
    if (engine::Transform* t = GetJointTransform(id)) t->SetPosition(pos);
}

Vector3 Player::PopJointOrgPos(JointId id) const {
    auto it = m_JointPositions.find(id);
    // Reads without removing, so repeated calls give the same answer until the next recording.
    return it != m_JointPositions.end() ? it->second : transform()->Position();
}

ActionType Player::GetJointAction(int cid) {
    switch (cid) {
        case static_cast<int>(JointId::Head):
            return ActionType::Attack_Head;
        case static_cast<int>(JointId::HandL):
            return ActionType::Attack_HandL;
        case static_cast<int>(JointId::HandR):
            return ActionType::Attack_HandR;
        case static_cast<int>(JointId::FootL):
            return ActionType::Attack_FootL;
        case static_cast<int>(JointId::FootR):
            return ActionType::Attack_FootR;
        default:
            // Ids outside the five limbs count as the right hand, matching the fallback of the
            // time lookups.
            return ActionType::Attack_HandR;
    }
}

float Player::GetActionTime(ActionType action) const {
    auto it = m_ActionTime.find(action);
    return it != m_ActionTime.end() ? it->second : m_ActionTime.at(ActionType::Attack_HandR);
}

float Player::GetBackActionTime(ActionType action) const {
    auto it = m_BackActionTime.find(action);
    return it != m_BackActionTime.end() ? it->second
                                        : m_BackActionTime.at(ActionType::Attack_HandR);
}

// --- looks -----------------------------------------------------------------------------------

void Player::SetShield(bool use) {
    // Shows or hides the shield and swaps the animation set to match; with no controller for the
    // wanted mode the current one stays.
    if (ShieldController) ShieldController->gameObject()->SetActive(use);
    if (Animator) {
        const auto& controller = use ? AnimatorController_Shield : AnimatorController_Default;
        if (controller) Animator->SetController(controller);
    }
}

void Player::SetWeekPoint(int type) {
    const int n = static_cast<int>(DefHitList.size());
    if (n == 0) {
        engine::Log::Error("Fighter " + gameObject()->Name() +
                           " has no defence volume to be its weak point");
        return;
    }
    // Wraps any type into 0..n-1, including negatives, whose remainder is negative in C++. With n
    // = 5, type 7 gives 2 and type -1 gives (-1 + 5) % 5 = 4.
    CharacterDefHit* def = DefHitList[static_cast<size_t>(((type % n) + n) % n)];
    WeekPoint = def->transform();
    // Both markers are retargeted, so SetWeekPointBonus can switch between them without knowing
    // the weak point.
    for (GameObject* marker : {WeekLockObject, WeekLockBonusObject})
        if (marker)
            if (auto* follow = marker->GetComponent<GameLib::FollowTarget>())
                follow->Target = WeekPoint;
}

void Player::SetWeekPointBonus(bool bonus) {
    if (WeekLockObject) WeekLockObject->SetActive(!bonus);
    if (WeekLockBonusObject) WeekLockBonusObject->SetActive(bonus);
}

void Player::HideWeekPoint() {
    if (WeekLockObject) WeekLockObject->SetActive(false);
    if (WeekLockBonusObject) WeekLockBonusObject->SetActive(false);
}

void Player::SetHat(int index) {
    // A negative index means no hat is chosen; whatever is worn stays on.
    if (index < 0) return;
    PutOnHat(SkinSetting::Instance()->GetHatPrefab(index));
}

void Player::SetHat(const std::string& id) {
    if (id.empty()) return;
    PutOnHat(SkinSetting::Instance()->GetHatPrefab(id));
}

void Player::PutOnHat(const std::string& model) {
    engine::Prefab hat = ShapeModelRef::MakePrefab(model);
    // Checked before the old hat is destroyed, so a model that cannot be made leaves the current
    // hat in place.
    if (!hat || !HatRoot) return;
    if (GameObject* old = m_CurrentHat.Get()) engine::Destroy(old);
    GameObject* go = hat.Instantiate(HatRoot);
    go->transform()->SetLocalPosition(Vector3::Zero());
    go->transform()->SetLocalRotation(engine::Quaternion::Identity());
    go->transform()->SetLocalScale({HatLocalScale, HatLocalScale, HatLocalScale});
    ShapeModelView::Build(*go);
    SetLayerRecursively(*go, gameObject()->Layer());
    m_CurrentHat = go;
}

void Player::SetCharacterMaterial(std::shared_ptr<render::Material> mat) {
    if (!mat) return;
    // One copy per fighter, shared by all of its body parts: what happens to this fighter's
    // skin never reaches the asset, nor the other fighter wearing it.
    std::shared_ptr<render::Material> own = mat->Clone();
    for (render::Renderer* r : SkinRendererList)
        if (r) r->SetSharedMaterial(own);
    if (Renderer) Renderer->SetSharedMaterial(own);
}

GameObject* Player::CreateEffect(const engine::Prefab& effect, Vector3 position) {
    if (!effect) return nullptr;
    GameObject* go = effect.Instantiate(position, engine::Quaternion::Identity());
    // Moves the effect EffectOffsetPow along the line to the main camera. With the camera at (0,
    // 0, -10), an effect at the origin ends at (0, 0, -1). Without a main camera it stays at the
    // given position.
    if (render::Camera* camera = render::Camera::Main()) {
        const Vector3 toCamera = (camera->transform()->Position() - position).Normalized();
        position = position + toCamera * EffectOffsetPow;
    }
    go->transform()->SetPositionAndRotation(position, engine::Quaternion::Identity());
    go->transform()->SetLocalScale(Vector3::One());
    return go;
}

// --- ragdoll and get-up ----------------------------------------------------------------------

void Player::ToRagdoll() {
    // A second call while down changes nothing; in particular it does not restart the wake-up
    // timer.
    if (m_IsRagdoll) return;
    if (m_RagdollBlender) m_RagdollBlender->SetRagdolled(true);
    if (m_CharacterController) m_CharacterController->SetEnabled(true);
    m_StopTimer = 0;
    m_IsRagdoll = true;
    // The player's limbs cannot be grabbed while the body is limp, so the handles are hidden until
    // ToAniamtor shows them again.
    if (IsPlayer()) SendEvent(GameEventType::CommandAnchorPointOff);
    if (RigidbodyDefHit) RigidbodyDefHit->gameObject()->SetActive(true);
}

void Player::ToAniamtor() {
    // Before the guard on purpose: Awake and Initialize call this on a fighter that was never
    // ragdolled, and the volume must be off then as well.
    if (RigidbodyDefHit) RigidbodyDefHit->gameObject()->SetActive(false);
    if (!m_IsRagdoll) return;
    if (m_RagdollBlender) m_RagdollBlender->SetRagdolled(false);
    // Physics must let go of the bodies so that the animation can drive them. The character
    // controller stays on, and IsGetup stays true, until GetupClean.
    for (physics::Rigidbody* b : m_RagdollRigidbodyList)
        b->SetIsKinematic(true);
    m_IsRagdoll = false;
    ClearSmokeEffect();
    if (IsPlayer()) SendEvent(GameEventType::CommandAnchorPointOn);
}

void Player::Dead() {
    // Set before ToRagdoll so the fighter already counts as dead in anything that the switch sets
    // off. The notification goes out even if it was ragdolled before.
    m_IsDead = true;
    ToRagdoll();
    SendEvent(IsPlayer() ? GameEventType::NotificationDeadPlayer
                         : GameEventType::NotificationDeadEnemy);
}

void Player::AddForceRagdoll(Vector3 force) {
    // Each body gets the full force rather than a share: with 10 bodies the ragdoll as a whole
    // receives ten times `force`.
    for (physics::Rigidbody* b : m_RagdollRigidbodyList)
        b->AddForce(force);
    m_Velocity = force;
}

void Player::ClearForceRagdoll() {
    // Stops linear motion only; spin from AddTorqueRagdoll remains.
    for (physics::Rigidbody* b : m_RagdollRigidbodyList)
        b->SetVelocity(Vector3::Zero());
}

void Player::AddTorqueRagdoll(Vector3 torque) {
    for (physics::Rigidbody* b : m_RagdollRigidbodyList)
        b->AddTorque(torque);
}

void Player::SetGrabityRagdoll(bool useGravity) {
    for (physics::Rigidbody* b : m_RagdollRigidbodyList)
        b->SetUseGravity(useGravity);
}

void Player::OnAnimationEventGatup() {
    ClearSmokeEffect();
}

void Player::OnAnimationEventGatupComplete() {
    GetupClean();
}

void Player::GetupClean() {
    // Ends the get-up: IsGetup turns false here, normally on the clip's completion event.
    if (m_CharacterController) m_CharacterController->SetEnabled(false);
}

void Player::CreateSmokeEffect() {
    if (!OptionSetting::Display_SmokeEffect || !FlySmokeEffect) return;
    // A trail already flying is replaced, never left behind.
    ClearSmokeEffect();
    const Vector3 hip = GetCenterPos();
    GameObject* smoke = FlySmokeEffect.Instantiate(hip, engine::Quaternion::Identity());
    // The trail follows the hips, so it stays with a flying ragdoll.
    if (auto* follow = smoke->GetComponent<GameLib::FollowTarget>())
        follow->Target = GetCenterTransform();
    m_CurrentSmoke = smoke;
}

void Player::ClearSmokeEffect() {
    // May be called with no trail flying; Initialize and ToAniamtor do so freely.
    if (GameObject* smoke = m_CurrentSmoke.Get()) engine::Destroy(smoke);
    m_CurrentSmoke.Reset();
}

// --- hits (the pool and the blows: PlayerDamage.cpp) ------------------------------------------

void Player::EnableAtkHit(int index) {
    (void)index;
}

void Player::DisableAtkHit() {}

sdk::HapticTypes Player::HapticPreset(int n) {
    // The double remainder keeps the index in 0..2 for negatives too: 4 picks medium, -1 picks
    // heavy.
    return kHapticTypeList[((n % 3) + 3) % 3];
}

// --- messages and bus ------------------------------------------------------------------------

bool Player::OnMessage(std::string_view method, const std::any& arg) {
    // Routes animation events by method name. False tells the caller that the name is not handled
    // here.
    if (method == "OnAnimationEventGatup") {
        OnAnimationEventGatup();
    } else if (method == "OnAnimationEventGatupComplete") {
        OnAnimationEventGatupComplete();
    } else if (method == "EnableAtkHit") {
        // The pointer form of any_cast gives null on an empty or differently typed argument
        // instead of throwing; index 0 is used then.
        const int* index = std::any_cast<int>(&arg);
        EnableAtkHit(index ? *index : 0);
    } else if (method == "DisableAtkHit") {
        DisableAtkHit();
    } else {
        return false;
    }
    return true;
}

void Player::SetBlink(bool on) {
    for (MatBlinking* blink : m_MatBlinkings)
        blink->SetEnableMatBlinking(on);
}

void Player::OnNotificationInitLevel(GameEvent&) {
    // Waiting suspends most of Update until NotificationStartLevel. The controller is on
    // meanwhile, so IsGetup is true before the fight begins.
    m_State = State::Wait;
    if (m_CharacterController) m_CharacterController->SetEnabled(true);
}

void Player::OnNotificationStartLevel(GameEvent&) {
    m_State = State::Idle;
    if (m_CharacterController) m_CharacterController->SetEnabled(false);
}

void Player::OnNotificationOnClickSkinItem(GameEvent& e) {
    if (!IsPlayer()) return;
    const auto* id = e.ParamAs<std::string>();
    if (!id) return;
    const SkinSetting* skins = SkinSetting::Instance();
    // One event serves both kinds of item: the id is tried as a hat first, then as a body
    // material. An id that is neither changes nothing.
    if (skins->GetHatSkin(*id)) {
        SetHat(*id);
        return;
    }
    const std::string material = skins->GetSkinMaterial(*id);
    if (material.empty()) return;
    if (auto mat = render::Material::Load(material)) SetCharacterMaterial(mat);
}

}  // namespace TavrikBattle
