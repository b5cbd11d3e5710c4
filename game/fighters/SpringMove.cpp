/*
 * Moves a limb's anchor object out and back as a small state machine that LateUpdate steps once a
 * frame. StartSpring fixes the two ends of the outward leg, AdvanceLeg interpolates along the
 * current leg, and SpringBack replaces the ends for the return. Both legs and the hold share one
 * clock, m_LegTime, which is therefore zeroed at each change of phase.
 */
#include "game/fighters/SpringMove.h"

#include <algorithm>

#include "game/fighters/FrameOrder.h"
#include "game/fighters/JointAnchor.h"
#include "platform/engine/Time.h"

namespace TavrikBattle {

using engine::Vector3;

int SpringMove::ExecutionOrder() const {
    return FrameOrder::SpringMotion;
}

void SpringMove::OnEnable() {
    StartSpring();
}

void SpringMove::StartSpring() {
    engine::Transform* target = TargetTransform.Get();
    const Vector3 s = target ? target->Position() : transform()->Position();
    const Vector3 r = RootTransform ? RootTransform->Position() : s;
    Vector3 d = r - s;
    // A short pull still throws the limb a full unit past its root; no pull at all has no
    // direction and aims at the root itself.
    if (d.Magnitude() < MinReach) d = d.Normalized();
    m_SpringStartPos = m_SpringPosition = s;
    // Released at (-2, 0, 0) with the root at the origin, d is (2, 0, 0) and the limb aims at (2,
    // 0, 0). Released at (-0.5, 0, 0), d is stretched to one unit and it aims at (1, 0, 0).
    m_SpringTargetPos = r + d;
    m_CenterReported = false;
    m_LegTime = 0;
    // Overwrites any earlier duration, so a limb's own value has to be set after the motion has
    // started.
    SpringTime = DefaultSpringTime;
    ChangeState(State::SpringFront);
    OnSpringStartEvent.Invoke(*this);
}

void SpringMove::SpringBack() {
    m_SpringTargetPos = Home();
    engine::Transform* target = TargetTransform.Get();
    // Starting from the present position keeps a return called in mid-flight from jumping. Even a
    // short way back takes the full SpringTime.
    m_SpringStartPos = target ? target->Position() : m_SpringPosition;
    m_LegTime = 0;
    ChangeState(State::SpringBack);
    OnSpringBackEvent.Invoke(*this);
}

void SpringMove::ChangeState(State state) {
    m_State = state;
    m_StateTime = 0;
}

Vector3 SpringMove::Home() const {
    if (const JointAnchor* anchor = TargetAnchor.Get()) return anchor->OriginalLinkPosition;
    return m_SpringStartPos;
}

bool SpringMove::AdvanceLeg(float dt) {
    m_LegTime += dt * m_AnimationSpeed;
    // With SpringTime 1 and steps of 0.25, the centre is reported on the second call and the leg
    // completes on the fourth. A duration of zero or less completes at once.
    const float u = SpringTime > 0 ? m_LegTime / SpringTime : 1.0f;
    m_SpringPosition =
        m_SpringStartPos + (m_SpringTargetPos - m_SpringStartPos) * std::clamp(u, 0.0f, 1.0f);
    if (engine::Transform* target = TargetTransform.Get()) target->SetPosition(m_SpringPosition);
    if (u >= 0.5f && !m_CenterReported && m_State == State::SpringFront) {
        m_CenterReported = true;
        OnSpringCenterEvent.Invoke(*this);
    }
    // Here u predates any listener call, so this can be true even when a listener has just begun
    // another leg.
    return u >= 1.0f;
}

void SpringMove::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    m_StateTime += dt;
    switch (m_State) {
        case State::SpringFront:
            // A listener of the centre moment may already have sent the limb back.
            if (AdvanceLeg(dt) && m_State == State::SpringFront) {
                OnSpringLimitEvent.Invoke(*this);
                m_LegTime = 0;
                ChangeState(State::SpringLimit);
            }
            break;
        case State::SpringLimit:
            if (engine::Transform* target = TargetTransform.Get())
                target->SetPosition(m_SpringTargetPos);
            m_LegTime += dt * m_AnimationSpeed;
            if (m_LegTime > LimitHoldTime) SpringBack();
            break;
        case State::SpringBack:
            // Home moves with the body: the animated limb end of this frame.
            m_SpringTargetPos = Home();
            if (AdvanceLeg(dt)) {
                // Idle is set before the listeners run, so a motion that one of them starts is not
                // overwritten.
                ChangeState(State::Idle);
                OnSpringEndEvent.Invoke(*this);
            }
            break;
        case State::Idle:
            break;
    }
}

}  // namespace TavrikBattle
