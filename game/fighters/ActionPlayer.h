#pragma once

#include <map>
#include <string>

#include "game/fighters/IActionPlayer.h"
#include "game/fighters/IAnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace GameLib {

// Turns fighter actions into animation states with their cross-fade times, and runs the hit
// stop (a short slow-down or freeze of the animation when a blow lands) and the model shake.
class ActionPlayer : public engine::Component, public IActionPlayer {
public:
    static constexpr float DefaultCrossFadeTime = 0.2f;
    // A new action player counts down one short hit stop, which ends with the speed at 1.
    static constexpr float StartHitStopTime = 1.0f / 6.0f;
    static constexpr int ShakeVibrato = 120;
    static constexpr float ShakeRandomness = 90;

    ActionPlayer();

    // Designer-set.
    engine::Ref<anim::Animator> m_MoveAnimPlayer;  // optional; its speed follows the animation
    engine::Ref<engine::Transform> PosAnimRoot;    // optional; what the shake moves

    void Play(ActionType action) override;
    void StartShake(float shakeTime, float strength) override;
    void ChangeColor(engine::Color color, float time) override;
    ActionType GetCurrentAction() const override { return m_CurrentAction; }
    std::string GetCurrentAnimationName() const override;
    void StartHitStop(float stopTime, float speed, float delayTime) override;
    virtual void ResumeHitStop();
    virtual void SetAnimationSpeed(float speed);

    bool IsHitStop() const { return m_HitStopTime > 0; }
    // The last action cross-faded to; None at first.
    ActionType CurrentAction() const { return m_CurrentAction; }
    IAnimationPlayer* AnimPlayer() const { return m_AnimPlayerOwner ? m_AnimPlayer : nullptr; }
    float CrossFadeTime(ActionType action) const;

    void Awake() override;
    void Update() override;  // the hit-stop countdown

protected:
    void SetSpeeds(float speed);  // the animation player's and the move animator's

    IAnimationPlayer* m_AnimPlayer = nullptr;
    engine::Ref<engine::Component> m_AnimPlayerOwner;
    std::map<ActionType, std::string> m_ActionNameTable;
    std::map<ActionType, float> m_CrossFadeTimeTable;
    ActionType m_CurrentAction = ActionType::None;
    float m_HitStopSpeed = 1;
    float m_HitStopTime = StartHitStopTime;
    float m_HitStopDelayTime = 0;
    tween::Tween m_Shake;
};

}  // namespace GameLib
