/*
 * Plays actions by looking up a state name and a fade time, and changes the playback speed for hit
 * stops. Awake must find the animation player first; without one, Play does nothing. Play,
 * StartHitStop and Update share the hit-stop countdown: StartHitStop sets it, Update runs it down
 * and restores speed 1, and Play cancels it. The shake is separate and moves only PosAnimRoot.
 */
#include "game/fighters/ActionPlayer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace GameLib {

namespace {
// Countdowns are float sums of frame times: a 0.2 s hit stop is over after 12 frames at 60 a
// second, not 13 because of rounding.
constexpr float kTimeEpsilon = 1e-5f;
// Four frames at 60 a second, about 0.067 s; the hurt fade below is two, about 0.033 s.
constexpr float kQuickCrossFade = 4.0f / 60.0f;
constexpr float kHurtCrossFade = 2.0f / 60.0f;
}  // namespace

// The two tables are looked up independently. An action missing from the names cannot be played,
// while one missing from the fade times, such as DamageHigh, uses DefaultCrossFadeTime.
ActionPlayer::ActionPlayer()
    : m_ActionNameTable{{ActionType::Idle, "idle"},
                        {ActionType::Attack, "punch_high_R"},
                        {ActionType::Attack_Head, "attack_head"},
                        {ActionType::Attack_HandL, "punch_high_L"},
                        {ActionType::Attack_HandR, "punch_high_R"},
                        {ActionType::Attack_FootL, "kick_high_L"},
                        {ActionType::Attack_FootR, "kick_high_R"},
                        {ActionType::DamageHigh, "damage_high"},
                        {ActionType::DamageMiddle, "damage_middle"},
                        {ActionType::DamageLow, "damage_low"},
                        {ActionType::Dead, "dead"}},
      m_CrossFadeTimeTable{
          {ActionType::Idle, DefaultCrossFadeTime},    {ActionType::Run, DefaultCrossFadeTime},
          {ActionType::Attack, DefaultCrossFadeTime},  {ActionType::ExAttack, DefaultCrossFadeTime},
          {ActionType::Wakeup, DefaultCrossFadeTime},  {ActionType::Attack_Head, kQuickCrossFade},
          {ActionType::Attack_HandL, kQuickCrossFade}, {ActionType::Attack_HandR, kQuickCrossFade},
          {ActionType::Attack_FootL, kQuickCrossFade}, {ActionType::Attack_FootR, kQuickCrossFade},
          {ActionType::Dead, kQuickCrossFade},         {ActionType::Dive, kQuickCrossFade},
          {ActionType::Down, kQuickCrossFade},         {ActionType::Damage, kHurtCrossFade}} {}

void ActionPlayer::Awake() {
    m_AnimPlayer = GetComponentInChildren<IAnimationPlayer>();
    // The interface pointer alone cannot tell whether its component still exists, so the same
    // object is also held as a component reference, which AnimPlayer() checks before handing out
    // the pointer.
    m_AnimPlayerOwner = dynamic_cast<engine::Component*>(m_AnimPlayer);
}

float ActionPlayer::CrossFadeTime(ActionType action) const {
    auto it = m_CrossFadeTimeTable.find(action);
    return it == m_CrossFadeTimeTable.end() ? DefaultCrossFadeTime : it->second;
}

void ActionPlayer::SetSpeeds(float speed) {
    if (IAnimationPlayer* player = AnimPlayer()) player->SetAnimationSpeed(speed);
    if (anim::Animator* move = m_MoveAnimPlayer.Get()) move->SetSpeed(speed);
}

void ActionPlayer::Play(ActionType action) {
    IAnimationPlayer* player = AnimPlayer();
    if (!player) return;
    SetSpeeds(1);
    auto name = m_ActionNameTable.find(action);
    if (name == m_ActionNameTable.end()) {
        engine::Log::Error(std::string("ActionPlayer.Play: action ") + ToString(action) +
                           " has no animation state");
        return;
    }
    // Compares actions, not state names: Attack followed by Attack_HandR cross-fades although both
    // use "punch_high_R", while Attack twice restarts the state without a fade.
    if (action == m_CurrentAction) {
        player->Play(name->second);
    } else {
        player->Crossfade(name->second, CrossFadeTime(action));
        m_CurrentAction = action;
    }
    // Cancels a pending delayed slow-down as well, since Update applies the delay only while this
    // is above zero.
    m_HitStopTime = 0;
}

// The stop time includes the delay: with stopTime 0.2 and delayTime 0.05 the animation is slowed
// for about 0.15 s. A delay as long as the stop time never slows it.
void ActionPlayer::StartHitStop(float stopTime, float speed, float delayTime) {
    m_HitStopTime = stopTime;
    m_HitStopSpeed = speed;
    m_HitStopDelayTime = delayTime;
    if (delayTime == 0) SetSpeeds(speed);
}

void ActionPlayer::ResumeHitStop() {
    if (!AnimPlayer()) return;
    m_HitStopTime = 0;
    SetSpeeds(1);
}

void ActionPlayer::SetAnimationSpeed(float speed) {
    SetSpeeds(speed);
}

void ActionPlayer::Update() {
    const float dt = engine::Time::DeltaTime();
    if (m_HitStopTime > 0) {
        m_HitStopTime -= dt;
        if (m_HitStopTime <= kTimeEpsilon) {
            // Zeroed here as well because ResumeHitStop returns early without an animation player,
            // and an override may not clear it.
            m_HitStopTime = 0;
            ResumeHitStop();
        }
    }
    // Tested after the countdown above, so a stop that ended in this frame cannot be slowed again.
    if (m_HitStopTime > 0 && m_HitStopDelayTime > 0) {
        m_HitStopDelayTime -= dt;
        if (m_HitStopDelayTime <= kTimeEpsilon) {
            m_HitStopDelayTime = 0;
            SetAnimationSpeed(m_HitStopSpeed);
        }
    }
}

void ActionPlayer::StartShake(float shakeTime, float strength) {
    engine::Transform* root = PosAnimRoot.Get();
    if (!root) return;
    // A new blow's shake takes over from one still running, from the model's rest position.
    m_Shake.Kill(true);
    m_Shake =
        tween::ShakePosition(root, shakeTime, strength, ShakeVibrato, ShakeRandomness, false, false)
            .OnComplete([target = PosAnimRoot] {
                // The reference is resolved again on completion, as the transform may be gone by
                // then. Rest is taken to be local zero, so PosAnimRoot should have no offset of
                // its own.
                if (engine::Transform* t = target.Get())
                    t->SetLocalPosition(engine::Vector3::Zero());
            });
}

void ActionPlayer::ChangeColor(engine::Color color, float time) {
    (void)color;
    (void)time;
}

std::string ActionPlayer::GetCurrentAnimationName() const {
    IAnimationPlayer* player = AnimPlayer();
    return player ? player->GetCurrentAnimationName() : std::string();
}

}  // namespace GameLib
