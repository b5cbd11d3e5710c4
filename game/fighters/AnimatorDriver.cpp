/*
 * Forwards play, blend, speed and controller requests to an animator and turns the polled state of
 * layer 0 into start, progress and end events. Play and Crossfade close the running state with
 * EndAnimation, ask the animator for the new one and open it with StartAnimation; from then on
 * Update either ends that state or reports its progress. The hash of the tracked state ties these
 * steps together, and 0 means that nothing is tracked.
 */
#include "game/fighters/AnimatorDriver.h"

#include <cmath>

#include "game/fighters/StringToHash.h"

namespace GameLib {

void AnimatorDriver::Awake() {
    if (!m_Animator) m_Animator = GetComponentInChildren<anim::Animator>();
}

void AnimatorDriver::Update() {
    if (m_CurrentStateHash == 0) return;
    if (IsEndAnimation(m_CurrentStateHash))
        EndAnimation();
    else
        UpdateAnimation();
}

void AnimatorDriver::Play(const std::string& animName) {
    Play(StringToHash(animName));
    // Stored after the call, because EndAnimation inside it clears the name. Start handlers
    // therefore run before the new name is set, and a state played by hash alone has no name.
    m_CurrentAnimName = animName;
}

void AnimatorDriver::Play(int anim) {
    EndAnimation();
    if (anim::Animator* animator = m_Animator.Get(); animator && animator->HasState(0, anim))
        animator->Play(anim, 0, 0.0f);
    StartAnimation(anim);
}

void AnimatorDriver::Crossfade(const std::string& animName, float crossFadeTime) {
    Crossfade(StringToHash(animName), crossFadeTime);
    m_CurrentAnimName = animName;
}

void AnimatorDriver::Crossfade(int anim, float crossFadeTime) {
    if (anim == m_CurrentStateHash) {
        Play(anim);  // the same state again: from its start, no blend
        return;
    }
    EndAnimation();
    if (anim::Animator* animator = m_Animator.Get(); animator && animator->HasState(0, anim))
        animator->CrossFadeInFixedTime(anim, crossFadeTime, 0);
    StartAnimation(anim);
}

void AnimatorDriver::Stop() {
    SetAnimationSpeed(0);
}

void AnimatorDriver::Resume() {
    SetAnimationSpeed(1);
}

float AnimatorDriver::GetAnimationSpeed() const {
    const anim::Animator* animator = m_Animator.Get();
    return animator ? animator->Speed() : 0.0f;
}

void AnimatorDriver::SetAnimationSpeed(float speed) {
    if (anim::Animator* animator = m_Animator.Get()) animator->SetSpeed(speed);
}

void AnimatorDriver::SetAnimatorContoller(int index) {
    if (index < 0 || index >= static_cast<int>(AnimatorControllerList.size())) return;
    if (anim::Animator* animator = m_Animator.Get())
        animator->SetController(AnimatorControllerList[index]);
}

bool AnimatorDriver::IsEndAnimation(int hash) const {
    if (hash == 0) return true;
    const anim::Animator* animator = m_Animator.Get();
    // Without an animator a tracked state does not count as ended, so Update keeps it until the
    // next Play or Crossfade.
    if (!animator) return false;
    const anim::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    return info.shortNameHash == hash && !info.loop && info.normalizedTime >= 1.0f;
}

void AnimatorDriver::StartAnimation(int hash) {
    if (hash == 0) return;
    m_CurrentStateHash = hash;
    m_OnStartAnimationEvent.Invoke(hash);
}

void AnimatorDriver::EndAnimation() {
    if (m_CurrentStateHash == 0) return;
    const int old = m_CurrentStateHash;
    // Cleared before the handlers run: an end handler that calls Play finds nothing left to end,
    // so the same end is not reported twice.
    m_CurrentStateHash = 0;
    m_CurrentAnimName.clear();
    m_OnEndAnimationEvent.Invoke(old);
}

void AnimatorDriver::UpdateAnimation() {
    const anim::Animator* animator = m_Animator.Get();
    if (!animator) return;
    anim::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // During a blend the requested state is still the layer's next state, so progress is looked up
    // there too. IsEndAnimation reads the current state alone, so a state cannot end while it is
    // still blending in.
    if (info.shortNameHash != m_CurrentStateHash) info = animator->GetNextAnimatorStateInfo(0);
    if (info.shortNameHash != m_CurrentStateHash) return;
    // The whole part of a loop's normalised time counts finished rounds and is dropped: 2.25 in a
    // state 0.8 seconds long gives 0.25 of a round, reported as 0.2 seconds.
    const float cycles =
        info.loop ? info.normalizedTime - std::floor(info.normalizedTime) : info.normalizedTime;
    m_OnUpdateAnimationEvent.Invoke(m_CurrentStateHash, info.length * cycles);
}

int AnimatorDriver::AddOnStartAnimationEvent(StartHandler handler) {
    return m_OnStartAnimationEvent.Add(std::move(handler));
}
void AnimatorDriver::RemoveOnStartAnimationEvent(int id) {
    m_OnStartAnimationEvent.Remove(id);
}
int AnimatorDriver::AddOnEndAnimationEvent(EndHandler handler) {
    return m_OnEndAnimationEvent.Add(std::move(handler));
}
void AnimatorDriver::RemoveOnEndAnimationEvent(int id) {
    m_OnEndAnimationEvent.Remove(id);
}
int AnimatorDriver::AddOnUpdateAnimationEvent(UpdateHandler handler) {
    return m_OnUpdateAnimationEvent.Add(std::move(handler));
}
void AnimatorDriver::RemoveOnUpdateAnimationEvent(int id) {
    m_OnUpdateAnimationEvent.Remove(id);
}

}  // namespace GameLib
