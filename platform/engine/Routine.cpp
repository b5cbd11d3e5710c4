/*
 * Connects coroutine routines to the scheduler. Awaiting a wait type records it in the task
 * through Runtime::SetWait and suspends; awaiting another routine hands it the task and runs it at
 * once. The task's leaf follows the innermost suspended routine, so a resume continues there, and
 * the final awaiter passes control back up the chain.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame must go first: this handle owns it, and overwriting the handle would leak
        // the frame.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// A failed routine doesn't resume its awaiter: the noop coroutine returns control to
// Runtime::Resume, which ends the whole chain.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && !p.failed) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;  // back to the routine that awaited this one
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in timed routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in timed routine");
    }
    failed = true;
    if (task) task->done = true;
}

// Nothing to do: await_transform has already recorded the wait, and returning void leaves the
// routine suspended.
void Routine::promise_type::WaitAwaiter::await_suspend(Handle) noexcept {}

namespace {
Routine::promise_type::WaitAwaiter Wait(Routine::promise_type* p, RoutineTask::Wait w,
                                        double deadline = 0, std::function<bool()> until = {}) {
    if (p->task)
        Runtime::Current().SetWait(p->task, Routine::Handle::from_promise(*p), w, deadline,
                                   std::move(until));
    return {p};
}
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return Wait(this, RoutineTask::Wait::NextFrame);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return Wait(this, RoutineTask::Wait::EndOfFrame);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(FixedStep) {
    return Wait(this, RoutineTask::Wait::FixedStep);
}
// The deadline is fixed when the await is reached: at time 10, Seconds{2.5} gives 12.5.
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    return Wait(this, RoutineTask::Wait::Seconds, Runtime::Current().GetClock().time + s.seconds);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
    return Wait(this, RoutineTask::Wait::RealSeconds,
                Runtime::Current().GetClock().unscaledTime + s.seconds);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    return Wait(this, RoutineTask::Wait::Until, 0, std::move(u.condition));
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{child.h_};
}
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine& child) {
    return ChildAwaiter{child.h_};
}

// Sharing the task lets waits inside the child update the same record, so one Resume drives a
// chain of any depth.
std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    child.promise().task = task;
    child.promise().continuation = parent;
    if (task) task->leaf = child;
    return child;  // the inner routine's first step runs now
}

}  // namespace engine
