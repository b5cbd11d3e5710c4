#pragma once

#include <string>
#include <vector>

#include "game/core/BaseGameObject.h"

namespace TavrikBattle {

// The fighter body, shared by both sides: CharactorId 0 is the player's fighter, anything
// else the enemy's. This is the body's match-flow core: registry entry, per-level reset,
// facing-free per-frame death check, and the death notification.
class Player : public GameLib::BaseGameObject {
public:
    enum class State { Wait = 0, Idle = 1, ExAttack = 2 };

    // designer fields
    int CharactorId = 0;
    int LifeMax = 100;
    // The hips: its world position is the fighter's centre.
    engine::Transform* HipTransform = nullptr;

    // run-time state
    int Life = 100;
    int AtkLevel = 1;
    int DefLevel = 1;

    bool IsAlive() const { return !m_IsDead; }
    bool IsPlayer() const { return CharactorId == 0; }
    bool IsRagdoll() const { return m_IsRagdoll; }
    State GetState() const { return m_State; }

    engine::Vector3 GetCenterPos() const;
    engine::Transform* GetCenterTransform() const;

    void Initialize();
    void ToRagdoll();
    void ToAniamtor();
    void Dead();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnNotificationInitLevel(GameLib::GameEvent& e);
    void OnNotificationStartLevel(GameLib::GameEvent& e);
    void CheckFallDeath();

    State m_State = State::Wait;
    bool m_IsDead = false;
    bool m_IsRagdoll = false;
};

}  // namespace TavrikBattle
