/*
 * Moves an object to a target plus offset, at once through FixPosition or by a share of the
 * remaining way in LateUpdate.
 */
#include "game/fighters/FollowTarget.h"

#include "game/fighters/FrameOrder.h"

namespace GameLib {

using engine::Vector3;

void FollowTarget::FixPosition() {
    if (engine::Transform* target = Target.Get())
        transform()->SetPosition(target->Position() + Offset);
}

int FollowTarget::ExecutionOrder() const {
    return TavrikBattle::FrameOrder::Follow;
}

void FollowTarget::LateUpdate() {
    engine::Transform* target = Target.Get();
    if (!target) return;
    const Vector3 p = transform()->Position();
    const Vector3 q = target->Position() + Offset;
    // With MovePow.x 0.1, x goes from 0 towards 10 as 1, then 1.9.
    transform()->SetPosition(p + Vector3::Scale(q - p, MovePow));
}

}  // namespace GameLib
