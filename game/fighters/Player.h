#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/BaseGameObject.h"
#include "game/fighters/ActionType.h"
#include "game/fighters/FrameOrder.h"
#include "game/fighters/JointAnchor.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/sdk/HapticTypes.h"

namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
namespace engine {
class GameObject;
class Routine;
class Transform;
}  // namespace engine
namespace physics {
class Collider;
class Rigidbody;
}  // namespace physics
namespace ragdoll {
class RagdollBlender;
class RigidbodyCharacterController;
}  // namespace ragdoll
namespace render {
class Material;
class Renderer;
}  // namespace render
namespace GameLib {
class ActionPlayer;
}

namespace TavrikBattle {

class CharacterAtkHit;
class CharacterDefHit;
class MatBlinking;
class ShieldController;
class SpringMove;
class TavrikEffect;
class VirtualCamera;

// The fighter body, shared by both sides: CharactorId 0 is the player's fighter, anything else
// the enemy's. It owns the body's looks, its levels for the bout, its hit volumes, limb anchors
// and ragdoll, its weak point and shield, and the per-frame work of facing the opponent and
// noticing a fall off the stage.
//
// The fighter template (game/scenes/FighterTemplate) sets every scene reference below before
// the component wakes; Awake then sets the body up in a fixed order (see Player.cpp).
class Player : public GameLib::BaseGameObject {
public:
    enum class State { Wait = 0, Idle = 1, ExAttack = 2 };

    // One contact of a frame between an attack volume and one of this body's defence volumes.
    struct HitPool {
        CharacterAtkHit* atk = nullptr;
        CharacterDefHit* def = nullptr;
        engine::Vector3 HitPosition;
        bool WeekHit = false;
    };

    // Effects are pulled this far towards the camera so they show in front of the body.
    static constexpr float EffectOffsetPow = 1.0f;
    // Above this hip height a ragdolled fighter counts as airborne.
    static constexpr float DownLimitY = 0.65f;
    // Hips below this height: fallen off the stage.
    static constexpr float FallDeathY = -10.0f;
    // Hips slower than this count as still for the wake-up.
    static constexpr float WakeupStillSpeed = 0.1f;
    // Hat templates are sized for an attachment point a hundred times their scale.
    static constexpr float HatLocalScale = 0.01f;
    static constexpr float DefaultWeekPointRadius = 1.0f;
    // The animation states and parameter the ragdoll and the get-up use.
    static constexpr const char* GroundedState = "Grounded";
    static constexpr const char* GetUpFromBellyState = "GetUp.GetUpFromBelly";
    static constexpr const char* GetUpFromBackState = "GetUp.GetUpFromBack";
    static constexpr const char* SpeedParameter = "Speed";

    Player();
    ~Player() override;

    // --- scene references (set by the fighter template) ---------------------------------
    GameLib::ActionPlayer* ActionPlayer = nullptr;
    anim::Animator* Animator = nullptr;
    int CharactorId = 0;
    std::vector<physics::Collider*> AttackColliderList;  // filled at creation
    std::vector<JointAnchor*> JointAnchorList;
    engine::Prefab HitEffectDamage;
    engine::Prefab HitEffectCriticalDamage;
    engine::Prefab ChargeMaxEffect;
    engine::Prefab FlySmokeEffect;
    engine::Transform* WeekPoint = nullptr;
    float WeekPointRadius = DefaultWeekPointRadius;
    TavrikBattle::TavrikEffect* TavrikEffect = nullptr;  // may be absent
    engine::GameObject* Ragdoll = nullptr;
    engine::Transform* HatRoot = nullptr;
    engine::Transform* WeaponRoot = nullptr;
    engine::Transform* ScaleRoot = nullptr;
    // The body renderer whose material is the skin; every renderer of SkinRendererList (it
    // among them) shares the same copy of that material.
    render::Renderer* Renderer = nullptr;
    std::vector<render::Renderer*> SkinRendererList;
    std::vector<CharacterDefHit*> DefHitList;    // the weak-point candidates
    CharacterDefHit* RigidbodyDefHit = nullptr;  // active only while ragdolled
    engine::GameObject* WeekLockObject = nullptr;
    engine::GameObject* WeekLockBonusObject = nullptr;
    std::shared_ptr<const anim::AnimatorController> AnimatorController_Default;
    std::shared_ptr<const anim::AnimatorController> AnimatorController_Shield;
    physics::Rigidbody* HipRigidbody = nullptr;
    TavrikBattle::ShieldController* ShieldController = nullptr;
    TavrikBattle::VirtualCamera* TargetCamera = nullptr;
    physics::Rigidbody* Rigidbody = nullptr;  // the root body that moves the animated fighter

    // --- tuning ---------------------------------------------------------------------------
    int Life = 100;
    int LifeMax = 100;
    float HitStopTime = 0.2f;
    float HitStopDelayTime = 0.0f;
    float HitStopSpeed = 0.0f;
    float HitShakeTime = 1.0f / 12.0f;
    float HitShakePow = 0.1f;
    float AtkHitStopTime = 0.2f;
    float AtkHitStopDelayTime = 0.0f;
    float AtkHitStopSpeed = 0.0f;

    // --- run-time state -------------------------------------------------------------------
    int AtkLevel = 1;
    int DefLevel = 1;
    std::vector<HitPool> HitPoolList;

    // hits, knock-down, EX (PlayerDamage.cpp, PlayerExAttack.cpp) ---------------------------
    // Phases of one run of the EX attack (the fighter's State stays Idle meanwhile).
    enum class StateExAttack01 { Start = 0, Forward = 1, Back = 2 };
    static constexpr int ExAttackJabCount = 10;
    static constexpr float ExAttackReach = 3.0f;    // jab targets lie this far beyond the root
    static constexpr float ExAttackLegTime = 0.1f;  // seconds out, and as many back
    // Camera shake of a blow; a killing blow shakes harder.
    static constexpr float HitShakeCameraPow = 2.0f;
    static constexpr float KillShakeCameraPow = 6.0f;
    // A killing blow throws the root this many times harder than a hit.
    static constexpr float KillForcePow = 10.0f;
    // Every ragdoll body gets this many times the knock-down force.
    static constexpr float KnockDownRagdollPow = 2.0f;
    // The body's wobble after a blow is this share of the blow's knock-back factor.
    static constexpr float ImpactWobblePow = 0.5f;
    // The ragdoll, light for the fight's small forces, answers a bonus launch this many times as
    // strongly as its force says, so the beaten enemy flies through the bonus rows: the rig's
    // tuning, with its masses.
    float BonusLaunchPow = 1.0f;

    // A contact of this physics step, pooled until the frame's resolve (CheckHitPool). Contacts
    // from a volume without CharacterAtkHit, or on a fighter without a weak point, are dropped
    // with a warning.
    void AppendHitPool(CharacterAtkHit* atk, CharacterDefHit* def);
    // The blow of one pool entry (`damage` is not used: hits never lower Life).
    void Damage(int damage, const HitPool& hitPool);
    // Knock-back factor: grows linearly with the attack level's lead over the defence level,
    // from AtkForceMin at no lead to AtkForceMax at a lead of ParamLevelMax, on beyond it.
    static float GetAtkForce(int level, int enemyLevel);
    bool CheckInWeekPoint(engine::Vector3 point) const;
    // This fighter's own attack connected: its hit stop.
    void OnHitAttack();
    // The player's charged flurry of jabs with limb `jointId`; the enemy's fighter has none.
    void ExAttack(JointAnchor::JointId jointId);
    bool IsExAttack() const { return m_ExAttackRuns > 0; }
    StateExAttack01 ExAttackState() const { return m_ExAttackState; }

    bool IsAlive() const { return !m_IsDead; }
    bool IsPlayer() const { return CharactorId == 0; }
    bool IsRagdoll() const { return m_IsRagdoll; }
    // The rigid-body character controller is on: waiting for the fight, down or getting up.
    bool IsGetup() const;
    State GetState() const { return m_State; }
    // The last force given to AddForce or AddForceRagdoll.
    engine::Vector3 Velocity() const { return m_Velocity; }
    engine::GameObject* CurrentHat() const { return m_CurrentHat.Get(); }
    engine::GameObject* CurrentWeapon() const { return m_CurrentWeapon.Get(); }
    engine::GameObject* CurrentSmoke() const { return m_CurrentSmoke.Get(); }
    const std::vector<physics::Rigidbody*>& RagdollRigidbodyList() const {
        return m_RagdollRigidbodyList;
    }
    ragdoll::RagdollBlender* RagdollBlender() const { return m_RagdollBlender; }
    ragdoll::RigidbodyCharacterController* CharacterController() const {
        return m_CharacterController;
    }

    engine::Transform* GetWeekPoint() const { return WeekPoint; }
    engine::Vector3 GetCenterPos() const;
    engine::Transform* GetCenterTransform() const;

    // Per-level reset: alive, levels, life, ragdoll at rest and animated, attacks off, idle.
    void Initialize();
    void AddForce(engine::Vector3 force, bool freezeRot);
    void AddForce(float x, float y, float z, bool freezeRot) { AddForce({x, y, z}, freezeRot); }

    // --- limbs ----------------------------------------------------------------------------
    JointAnchor* GetJointPoint(JointAnchor::JointId id) const;
    // The anchor whose attack volume is `atk`.
    JointAnchor* GetJointPoint(const CharacterAtkHit* atk) const;
    engine::Transform* GetJointTransform(JointAnchor::JointId id) const;
    engine::Vector3 GetJointPos(JointAnchor::JointId id) const;
    void SetJointPos(JointAnchor::JointId id, engine::Vector3 pos);
    // Where the limb end was at the last recorded frame, or the body's own position.
    engine::Vector3 PopJointOrgPos(JointAnchor::JointId id) const;
    static GameLib::ActionType GetJointAction(int cid);
    float GetActionTime(GameLib::ActionType action) const;
    float GetBackActionTime(GameLib::ActionType action) const;

    // --- looks ----------------------------------------------------------------------------
    void SetShield(bool use);
    void SetWeekPoint(int type);
    void SetWeekPointBonus(bool bonus);
    void HideWeekPoint();
    void SetHat(int index);
    void SetHat(const std::string& id);
    void SetCharacterMaterial(std::shared_ptr<render::Material> mat);
    // The player's fighter's skin blinks while a limb is dragged; the enemy's never does.
    void SetBlink(bool on);
    // Instantiates an effect at `position`, pulled towards the camera (identity rotation,
    // scale 1).
    engine::GameObject* CreateEffect(const engine::Prefab& effect, engine::Vector3 position);

    // --- ragdoll and get-up ---------------------------------------------------------------
    void ToRagdoll();
    void ToAniamtor();
    void Dead();
    void AddForceRagdoll(engine::Vector3 force);
    void ClearForceRagdoll();
    void AddTorqueRagdoll(engine::Vector3 torque);
    void SetGrabityRagdoll(bool useGravity);
    void OnAnimationEventGatup();
    void OnAnimationEventGatupComplete();
    void GetupClean();
    void CreateSmokeEffect();
    void ClearSmokeEffect();

    // --- hits -----------------------------------------------------------------------------
    void ClearHitPool();
    void CheckHitPool();
    // Receivers of the attack clips' events; the enemy controller acts on them.
    void EnableAtkHit(int index);
    void DisableAtkHit();

    // --- limb handles and spring (PlayerLimbs.cpp) -----------------------------------------
    // The spring moments of a released limb: the centre arms the limb's attack volume, the
    // limit lunges the body after it, the back disarms it.
    void OnSpringStart(SpringMove& spring);
    void OnSpringCenter(SpringMove& spring);
    void OnSpringLimit(SpringMove& spring);
    void OnSpringBack(SpringMove& spring);
    void OnSpringEnd(SpringMove& spring);
    // Blow strength of a limb armed by its spring, and the least upward part of it.
    static constexpr float SpringAttackForce = 25.0f;
    static constexpr float SpringAttackMinUpForce = 10.0f;
    // The haptic preset a setting value picks: light, medium, heavy impact by value mod 3.
    static sdk::HapticTypes HapticPreset(int n);
    // The body's place in the frame (FrameOrder.h).
    int ExecutionOrder() const override { return FrameOrder::Fighter; }

    bool OnMessage(std::string_view method, const std::any& arg) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetUpLooks();
    void SetUpHitVolumes();
    void SetUpRagdoll();
    void AttachWeapon(int weaponId);
    void PutOnHat(const std::string& model);
    void FaceOpponent(const Player& opponent);
    void UpdateRagdoll();
    void RecordJoints();
    // limb handles and spring
    void SubscribeSprings();

    void OnNotificationInitLevel(GameLib::GameEvent& e);
    void OnNotificationStartLevel(GameLib::GameEvent& e);
    void OnNotificationAttackPlayer(GameLib::GameEvent& e);
    void OnNotificationExAttackPlayer(GameLib::GameEvent& e);
    void OnNotificationChargeMax(GameLib::GameEvent& e);
    void OnNotificationDragStart(GameLib::GameEvent& e);
    void OnNotificationDragEnd(GameLib::GameEvent& e);
    void OnNotificationDragPow(GameLib::GameEvent& e);
    void OnNotificationOnClickSkinItem(GameLib::GameEvent& e);

    State m_State = State::Wait;
    bool m_IsDead = false;
    bool m_IsRagdoll = false;
    float m_StopTimer = 0;
    float m_DragHapticTimer = 0;
    engine::Vector3 m_Velocity;
    std::map<JointAnchor::JointId, engine::Vector3> m_JointPositions;
    std::map<GameLib::ActionType, float> m_ActionTime;
    std::map<GameLib::ActionType, float> m_BackActionTime;

    std::vector<physics::Rigidbody*> m_RagdollRigidbodyList;
    std::vector<engine::Vector3> m_RagdollLocalPositions;
    std::vector<engine::Quaternion> m_RagdollLocalRotations;
    ragdoll::RagdollBlender* m_RagdollBlender = nullptr;
    ragdoll::RigidbodyCharacterController* m_CharacterController = nullptr;
    std::vector<MatBlinking*> m_MatBlinkings;  // one per skin renderer

    engine::Ref<engine::GameObject> m_CurrentHat;
    engine::Ref<engine::GameObject> m_CurrentWeapon;
    engine::Ref<engine::GameObject> m_CurrentSmoke;

    // hits, knock-down, EX
    engine::Routine DeadlyEffectRoutine();
    engine::Routine ExAttackRoutine(JointAnchor::JointId jointId);
    void KnockDown(const HitPool& hitPool, float force, bool hard, bool bonus);
    void OrdinaryHit(const HitPool& hitPool, float force);
    void SendDamage(bool hard);
    int m_ExAttackRuns = 0;  // a re-grabbed charged limb can start a second run
    StateExAttack01 m_ExAttackState = StateExAttack01::Start;
};

}  // namespace TavrikBattle
