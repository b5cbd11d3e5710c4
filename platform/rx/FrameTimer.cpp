/*
 * Suspends a coroutine on the owner once per frame, then runs the callback; a null owner drops the
 * request silently.
 */
#include "platform/rx/FrameTimer.h"

namespace rx {

namespace {
engine::Routine Wait(int frames, std::function<void()> fn) {
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame{};
    fn();
}
}  // namespace

void TimerFrame(engine::Component* owner, int frames, std::function<void()> fn) {
    if (!owner) return;
    owner->StartCoroutine(Wait(frames, std::move(fn)));
}

}  // namespace rx
