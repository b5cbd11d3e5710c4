#include "game/fighters/Player.h"

#include <cmath>

#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/OptionSetting.h"

namespace TavrikBattle {

using GameLib::GameEvent;
using GameLib::GameEventType;

namespace {
constexpr float kFallDeathY = -10.0f;
}

void Player::Awake() {
    BaseGameObject::Awake();
    PlayerManager::AddPlayer(this);
    Initialize();
    AppendEventHandle(GameEventType::NotificationInitLevel, &Player::OnNotificationInitLevel);
    AppendEventHandle(GameEventType::NotificationStartLevel, &Player::OnNotificationStartLevel);
    ToAniamtor();
}

void Player::Start() {}

void Player::OnDestroy() {
    BaseGameObject::OnDestroy();
    PlayerManager::RemovePlayer(this);
}

engine::Transform* Player::GetCenterTransform() const {
    return HipTransform ? HipTransform : transform();
}

engine::Vector3 Player::GetCenterPos() const { return GetCenterTransform()->Position(); }

void Player::Initialize() {
    m_IsDead = false;
    Life = LifeMax;
}

void Player::ToRagdoll() {
    if (m_IsRagdoll) return;
    m_IsRagdoll = true;
}

void Player::ToAniamtor() {
    if (!m_IsRagdoll) return;
    m_IsRagdoll = false;
}

void Player::Dead() {
    m_IsDead = true;
    ToRagdoll();
    SendEvent(IsPlayer() ? GameEventType::NotificationDeadPlayer
                         : GameEventType::NotificationDeadEnemy);
}

void Player::OnNotificationInitLevel(GameEvent&) { m_State = State::Wait; }

void Player::OnNotificationStartLevel(GameEvent&) { m_State = State::Idle; }

void Player::CheckFallDeath() {
    engine::Vector3 p = GetCenterPos();
    if (p.y < kFallDeathY ||
        (ThirdParty::OptionSetting::XLimitOverGameSet() &&
         std::fabs(p.x) > ThirdParty::OptionSetting::XLimit()))
        Dead();
}

void Player::Update() {
    if (m_State == State::Wait || !PlayerManager::GetEnemy(this)) return;
    if (!m_IsDead) CheckFallDeath();
}

void Player::LateUpdate() {
    // fighters live on the play plane
    engine::Vector3 p = transform()->Position();
    if (p.z != 0.0f) transform()->SetPosition({p.x, p.y, 0.0f});
}

}  // namespace TavrikBattle
