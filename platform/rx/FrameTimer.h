#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace rx {

// Calls `fn` after `frames` frames, unless `owner` is destroyed or deactivated first.
void TimerFrame(engine::Component* owner, int frames, std::function<void()> fn);

}  // namespace rx
