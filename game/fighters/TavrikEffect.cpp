/*
 * Eases a sine wobble between a hit and rest. Impact and Fade only set targets and restart the
 * phase clock, while Update moves the current values, places the effector and passes the result to
 * the deformer. When a phase runs out Update calls Fade, so at rest the fade simply repeats with
 * the same targets.
 */
#include "game/fighters/TavrikEffect.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/render/SineDeformer.h"

namespace TavrikBattle {

using engine::Transform;
using engine::Vector3;

// The deformer bends on the GPU and never edits the mesh, so a new scene always starts from
// the undeformed body; there is no vertex list to put back.

Transform* TavrikEffect::TargetTransform() const {
    Transform* t = m_TargetTransform.Get();
    return t ? t : transform();
}

void TavrikEffect::Start() {
    m_TargetTransform = transform();
    m_Pos = m_TargetPos = transform()->Position();
    m_Frequency = m_TargetFrequency = StartFrequency;
    m_AnimationSpeed = m_TargetAnimationSpeed = StartAnimationSpeed;
    m_PeakMultiplier = m_TargetPeakMultiplier = StartPeakMultiplier;
    // m_TimeMax still has its initial 1, so after about a second Update calls Fade and the peak
    // begins to sink from 0.2 to 0.05.
    HandToDeformer();
}

void TavrikEffect::Impact(Transform* target, Vector3 localpos, float pow) {
    if (!target) target = transform();
    m_LocalPos = localpos;
    m_Pos = transform()->Position();
    m_TargetTransform = target;
    m_TargetPos = target->TransformPoint(localpos);
    if (Transform* effector = Effector.Get()) {
        effector->SetParent(target);
        // Set after the parent change, so the effector starts at the body's centre whatever its
        // new parent is.
        effector->SetPosition(m_Pos);
    }
    m_TimeMax = pow;
    m_TimeCount = 0;
    m_TargetFrequency = ImpactFrequency;
    m_TargetAnimationSpeed = ImpactAnimationSpeed;
    // A pow of 3 aims at a peak of 0.6 and takes 3 seconds to build. The current values are kept,
    // so a second hit carries on from the present wobble.
    m_TargetPeakMultiplier = pow * ImpactPeakPerPow;
}

void TavrikEffect::Fade() {
    m_LocalPos = Vector3::Zero();
    m_TargetTransform = transform();
    m_TargetPos = transform()->Position();
    m_TimeMax = FadeTime;
    m_TimeCount = 0;
    m_TargetPeakMultiplier = IdlePeakMultiplier;
    m_TargetFrequency = IdleFrequency;
    m_TargetAnimationSpeed = IdleAnimationSpeed;
}

void TavrikEffect::Update() {
    float a = 1;
    // A phase length of zero or less leaves a at 1: the values take their targets at once and no
    // fade follows.
    if (m_TimeMax > 0) {
        m_TimeCount += engine::Time::DeltaTime();
        a = m_TimeCount / m_TimeMax;
        if (a > 1) {
            Fade();
            a = 0;
        }
    }
    const float k = std::clamp(a, 0.0f, 1.0f);
    // Both ends are read afresh each frame, so the centre follows a moving body and a moving
    // target.
    m_Pos = transform()->Position();
    m_TargetPos = TargetTransform()->TransformPoint(m_LocalPos);
    if (Transform* effector = Effector.Get())
        effector->SetPosition(m_Pos + (m_TargetPos - m_Pos) * k);
    // Going from 4 to 8 with k at 0.25, 0.5, 0.75 and 1 gives 5, 6.5, 7.625 and 8.
    m_Frequency += (m_TargetFrequency - m_Frequency) * k;
    m_PeakMultiplier += (m_TargetPeakMultiplier - m_PeakMultiplier) * k;
    m_AnimationSpeed += (m_TargetAnimationSpeed - m_AnimationSpeed) * k;
    HandToDeformer();
}

void TavrikEffect::HandToDeformer() {
    render::SineDeformer* deformer = Deformer.Get();
    if (!deformer) return;
    deformer->SetPeakMultiplier(m_PeakMultiplier);
    deformer->SetFrequency(m_Frequency);
    deformer->SetAnimationSpeed(m_AnimationSpeed);
}

}  // namespace TavrikBattle
