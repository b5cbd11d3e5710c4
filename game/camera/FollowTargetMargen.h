#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace Morvane {

enum class _TARGET_MODE_ { TARGET_FOLLOW = 1, TARGET_GOTO = 2 };

// A dead-zone follower: after all frame updates it is pushed only along the axes the target
// moves on, and only as far as keeps the target within MinMargin … MaxMargin of it. In go-to
// mode it travels there at a limited speed instead of jumping.
class FollowTargetMargen : public engine::Component {
public:
    engine::Transform* Target = nullptr;
    engine::Vector3 MinMargin;
    engine::Vector3 MaxMargin;
    engine::Vector3 Offset;
    float MinMoveSpeed = 0.0f;
    float MaxMoveTime = 1.0f;

    // Per axis: moving up the axis, pos is held at least at targetPos − MaxMargin; moving
    // down it, at most at targetPos − MinMargin; not moving, left alone.
    engine::Vector3 ArrangeVec(engine::Vector3 pos, engine::Vector3 targetPos,
                               engine::Vector3 velocity) const;
    void FollowTarget();
    void GotoTarget();
    // The go-to speed per frame: the distance to the goal spread over MaxMoveTime seconds,
    // never below MinMoveSpeed.
    void SetMovingSpeed();
    bool IsGetTarget() const;
    void SetTarget(engine::Transform* target);
    void SetTargetMode(_TARGET_MODE_ mode) { m_TargetMode = mode; }

    _TARGET_MODE_ TargetMode() const { return m_TargetMode; }
    float MovingSpeed() const { return m_MovingSpeed; }

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 TargetVelocity() const;
    engine::Vector3 Goal() const;

    float m_MovingSpeed = 0.0f;
    _TARGET_MODE_ m_TargetMode = _TARGET_MODE_::TARGET_FOLLOW;
    engine::Vector3 m_TargetPosOld;
};

}  // namespace Morvane
