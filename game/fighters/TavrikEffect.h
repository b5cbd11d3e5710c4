#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace render {
class SineDeformer;
}

namespace TavrikBattle {

// The rubber look of a fighter's body: the body's sine deformer wobbles around a centre point
// (the deformer's effector). At rest the wobble is gentle and centred here. A hit (Impact)
// moves the centre to the struck spot and makes the wobble strong and fast, easing in over
// `pow` seconds; then it fades back to the gentle idle wobble over FadeTime seconds.
//
// Every frame the centre and the three deformer values (peak multiplier, frequency, animation
// speed) move towards their targets by the elapsed fraction of the current phase, applied to
// the running values, so the approach speeds up as the phase goes on.
class TavrikEffect : public engine::Component {
public:
    // Values before the first frame.
    static constexpr float StartPeakMultiplier = 0.2f;
    static constexpr float StartFrequency = 4.0f;
    static constexpr float StartAnimationSpeed = 10.0f;
    // The idle wobble a fade returns to, over this many seconds.
    static constexpr float IdlePeakMultiplier = 0.05f;
    static constexpr float IdleFrequency = 4.0f;
    static constexpr float IdleAnimationSpeed = 10.0f;
    static constexpr float FadeTime = 2.0f;
    // A hit's wobble: the peak is the hit's strength times this.
    static constexpr float ImpactFrequency = 8.0f;
    static constexpr float ImpactAnimationSpeed = 20.0f;
    static constexpr float ImpactPeakPerPow = 0.2f;

    // Designer-set: the body's deformer and the transform whose position is its centre.
    engine::Ref<render::SineDeformer> Deformer;
    engine::Ref<engine::Transform> Effector;

    // A hit at `localpos` in the frame of `target`, of strength `pow` (also the seconds the
    // wobble takes to build up).
    void Impact(engine::Transform* target, engine::Vector3 localpos, float pow);
    // Back to the idle wobble, centred on the body, over FadeTime.
    void Fade();

    engine::Transform* TargetTransform() const;
    float PeakMultiplier() const { return m_PeakMultiplier; }
    float Frequency() const { return m_Frequency; }
    float AnimationSpeed() const { return m_AnimationSpeed; }
    float TargetPeakMultiplier() const { return m_TargetPeakMultiplier; }
    float TargetFrequency() const { return m_TargetFrequency; }
    float TargetAnimationSpeed() const { return m_TargetAnimationSpeed; }
    float TimeCount() const { return m_TimeCount; }
    float TimeMax() const { return m_TimeMax; }

    void Start() override;
    void Update() override;

private:
    void HandToDeformer();

    engine::Ref<engine::Transform> m_TargetTransform;
    engine::Vector3 m_Pos;
    engine::Vector3 m_TargetPos;
    engine::Vector3 m_LocalPos;
    float m_PeakMultiplier = StartPeakMultiplier;
    float m_Frequency = StartFrequency;
    float m_AnimationSpeed = StartAnimationSpeed;
    float m_TargetPeakMultiplier = StartPeakMultiplier;
    float m_TargetFrequency = StartFrequency;
    float m_TargetAnimationSpeed = StartAnimationSpeed;
    float m_TimeCount = 0;
    float m_TimeMax = 1.0f;
};

}  // namespace TavrikBattle
