/*
 * Clamps the world position per axis and writes it back only when it changed; if Min exceeds Max,
 * Min wins.
 */
#include "game/effects/MoveLimiter.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace TavrikBattle {

void MoveLimiter::FixPosition() {
    engine::Vector3 p = transform()->Position();
    engine::Vector3 clamped = p;
    for (int axis = 0; axis < 3; ++axis)
        clamped[axis] = std::max(Min[axis], std::min(clamped[axis], Max[axis]));
    if (!(clamped == p)) transform()->SetPosition(clamped);
}

}  // namespace TavrikBattle
