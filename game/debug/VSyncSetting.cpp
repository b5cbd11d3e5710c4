/*
 * Sets the engine's target frame rate once, in Awake.
 */
#include "game/debug/VSyncSetting.h"

#include "platform/engine/Time.h"

namespace TavrikBattle {

void VSyncSetting::Awake() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
}

}  // namespace TavrikBattle
