/*
 * Adds the frame's time before comparing, so a zero AliveTime ends on the first update.
 */
#include "game/effects/DestroyFromTime.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace TavrikBattle {

void DestroyFromTime::Update() {
    m_TimeCount += engine::Time::DeltaTime();
    if (AliveTime <= m_TimeCount) engine::Destroy(gameObject());
}

}  // namespace TavrikBattle
