#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/UiEvent.h"

namespace TavrikBattle {

class JointAnchor;

// The flight of a released limb, on the limb's anchor object. Enabling the component starts a
// motion: the anchor object flies on a straight line from where the finger let go, through the
// limb's root, to the point mirrored through the root (at least a unit beyond it), holds there
// a moment and flies back to where the animation holds the limb end. The limb rig follows the
// anchor object, so the limb visibly shoots out and back.
//
// Five moments are reported to the listeners, each with the spring itself:
//   start   the motion begins
//   centre  half of the out-leg is done (the fighter arms the limb's attack volume here)
//   limit   the out-leg is complete, the limb at full reach (the fighter lunges)
//   back    the return begins, after the hold or at once through SpringBack() (the attack
//           volume is disarmed)
//   end     the limb is home (its handle goes idle)
// Centre always comes before limit, even when both fall in one frame. Disabling the component
// freezes the motion where it is; the next enabling starts a new one.
class SpringMove : public engine::Component {
public:
    enum class State { Idle = 0, SpringFront = 1, SpringLimit = 2, SpringBack = 3 };
    using SpringEvent = ui::UiEvent<SpringMove&>;

    // Every motion starts with this leg duration; the releasing handle then sets the limb's own.
    static constexpr float DefaultSpringTime = 2.0f;
    // How long the limb stays at full reach before it comes back.
    static constexpr float LimitHoldTime = 0.05f;
    // A release closer to the root than this still reaches this far beyond it.
    static constexpr float MinReach = 1.0f;

    // Designer-set.
    engine::Ref<engine::Transform> TargetTransform;  // what moves: the anchor object
    engine::Ref<engine::Transform> RootTransform;    // the limb's root bone
    engine::Ref<JointAnchor> TargetAnchor;           // the rig; its animated limb end is home

    SpringEvent OnSpringStartEvent;
    SpringEvent OnSpringCenterEvent;
    SpringEvent OnSpringLimitEvent;
    SpringEvent OnSpringBackEvent;
    SpringEvent OnSpringEndEvent;

    // Duration of one leg at speed 1, seconds.
    float SpringTime = DefaultSpringTime;

    // Starts a motion from wherever the anchor object is (enabling the component does this).
    void StartSpring();
    // Starts the return leg at once from wherever the anchor object is; a shield block uses it.
    void SpringBack();
    void ChangeState(State state);

    State GetState() const { return m_State; }
    engine::Vector3 SpringStartPos() const { return m_SpringStartPos; }
    engine::Vector3 SpringTargetPos() const { return m_SpringTargetPos; }
    engine::Vector3 SpringPosition() const { return m_SpringPosition; }
    float StateTime() const { return m_StateTime; }
    bool CenterReported() const { return m_CenterReported; }
    float AnimationSpeed() const { return m_AnimationSpeed; }

    void OnEnable() override;
    void LateUpdate() override;
    int ExecutionOrder() const override;

private:
    // Advances the current leg; true when it is complete.
    bool AdvanceLeg(float dt);
    engine::Vector3 Home() const;

    State m_State = State::Idle;
    float m_AnimationSpeed = 1.0f;
    bool m_CenterReported = false;
    float m_StateTime = 0;
    float m_LegTime = 0;
    engine::Vector3 m_SpringStartPos;
    engine::Vector3 m_SpringTargetPos;
    engine::Vector3 m_SpringPosition;
};

}  // namespace TavrikBattle
