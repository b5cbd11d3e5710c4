#pragma once

#include <coroutine>
#include <functional>
#include <type_traits>

namespace engine {

class Component;

using RoutineId = int;  // 0 means "no routine"

// What a timed routine can wait for (co_await one of these):
struct NextFrame {};   // resumes after the updates of the next frame
struct EndOfFrame {};  // resumes at the end of this frame (after rendering)
struct FixedStep {};   // resumes after the next physics step
struct Seconds {       // scaled game time
    float seconds;
};
struct RealSeconds {  // unscaled time: runs on while the time scale is 0
    float seconds;
};
struct Until {  // checked once per frame, after the updates
    std::function<bool()> condition;
};

struct RoutineTask;

// The return type of a timed routine: a C++20 coroutine started with
// Component::StartCoroutine. A routine may co_await another Routine: the inner one starts at
// once and the outer one goes on when it has finished.
//
// A routine ends (its frame, with every local, is destroyed) when it returns, throws or is
// stopped, and at the latest as the component it was started on is destroyed. A routine that is a
// member of a component (or takes one as its first parameter) is bound to that component too: its
// death ends the whole chain of awaiting routines, wherever they were started.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        Handle continuation;  // the routine awaiting this one
        const Component* bound = nullptr;
        bool failed = false;

        promise_type() = default;
        // A member routine is given its object first; so is a free one taking a component.
        template <class Self, class... Args>
        requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&&...) : bound(&self) {}

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* self;
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(FixedStep);
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(RealSeconds s);
        WaitAwaiter await_transform(Until u);

        struct ChildAwaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept;
            void await_resume() noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
        ChildAwaiter await_transform(Routine& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }

private:
    friend class Runtime;
    explicit Routine(Handle h) : h_(h) {}
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    Handle h_;
};

}  // namespace engine
