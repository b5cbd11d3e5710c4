/*
 * Moves the object after its target in LateUpdate, using the target's step since the last frame to
 * pick the axes and the margin to hold. Follow mode applies the result at once. Go-to mode steps
 * towards it by m_MovingSpeed, which starts at zero, so SetMovingSpeed has to be called before the
 * object can travel. Both modes read m_TargetPosOld, which is refreshed only after the move;
 * refreshing it earlier would make the velocity zero.
 */
#include "game/camera/FollowTargetMargen.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace Morvane {

using engine::Vector3;

Vector3 FollowTargetMargen::ArrangeVec(Vector3 pos, Vector3 targetPos, Vector3 velocity) const {
    for (int c = 0; c < 3; ++c) {
        // With the target at 10 and moving up, and a MaxMargin of 3, a pos of 5 is raised to 7
        // while a pos of 8 stays.
        if (velocity[c] > 0.0f)
            pos[c] = std::max(pos[c], targetPos[c] - MaxMargin[c]);
        else if (velocity[c] < 0.0f)
            pos[c] = std::min(pos[c], targetPos[c] - MinMargin[c]);
    }
    return pos;
}

// The target's movement since the previous frame (none in the first frame it is followed).
Vector3 FollowTargetMargen::TargetVelocity() const {
    return Target->Position() - m_TargetPosOld;
}

Vector3 FollowTargetMargen::Goal() const {
    return ArrangeVec(transform()->Position(), Target->Position(), TargetVelocity());
}

void FollowTargetMargen::FollowTarget() {
    // Offset comes off before the margins are applied and goes back on afterwards, so they act on
    // the unshifted position.
    const Vector3 own = transform()->Position() - Offset;
    transform()->SetPosition(Offset + ArrangeVec(own, Target->Position(), TargetVelocity()));
}

void FollowTargetMargen::GotoTarget() {
    const Vector3 goal = Goal();
    const Vector3 pos = transform()->Position();
    if (Vector3::Distance(pos, goal) < m_MovingSpeed)
        transform()->SetPosition(goal);
    else
        transform()->SetPosition(Vector3::MoveTowards(pos, goal, m_MovingSpeed));
}

void FollowTargetMargen::SetMovingSpeed() {
    if (!Target) return;
    const float distance = Vector3::Distance(transform()->Position(), Goal());
    // no travel time at all: cover the whole way in one frame
    const float perFrame =
        MaxMoveTime > 0.0f ? distance / MaxMoveTime * engine::Time::DeltaTime() : distance;
    // A distance of 10 over 2 seconds with a 0.02 second frame gives 0.1 per frame, kept until the
    // next call.
    m_MovingSpeed = std::max(perFrame, MinMoveSpeed);
}

bool FollowTargetMargen::IsGetTarget() const {
    if (!Target) return false;
    // The distance is cut to whole units, so a speed of 0.5 counts as arrived anywhere closer than
    // 1.
    return m_MovingSpeed > std::trunc(Vector3::Distance(transform()->Position(), Goal()));
}

void FollowTargetMargen::SetTarget(engine::Transform* target) {
    Target = target;
    // Starting from the new target's present position keeps the jump between two targets from
    // being read as movement.
    if (Target) m_TargetPosOld = Target->Position();
}

void FollowTargetMargen::Start() {
    if (Target) m_TargetPosOld = Target->Position();
}

void FollowTargetMargen::LateUpdate() {
    if (!Target) return;
    if (m_TargetMode == _TARGET_MODE_::TARGET_GOTO)
        GotoTarget();
    else
        FollowTarget();
    m_TargetPosOld = Target->Position();
}

}  // namespace Morvane
