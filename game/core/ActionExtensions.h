#pragma once

#include <functional>
#include <utility>

namespace GameLib {

// Null-safe callback calls: a callback that is not set does nothing, and one with a result
// gives the fallback.
struct ActionExtensions {
    template <class... Args>
    static void Call(const std::function<void(Args...)>& fn, Args... args) {
        if (fn) fn(std::forward<Args>(args)...);
    }
    template <class R, class... Args>
    static R Call(const std::function<R(Args...)>& fn, R fallback, Args... args) {
        return fn ? fn(std::forward<Args>(args)...) : fallback;
    }
};

}  // namespace GameLib
