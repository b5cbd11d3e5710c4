#pragma once

#include <cstddef>
#include <functional>

namespace sdk {

// Work that a service's worker thread hands back to the game's main thread. Workers Post; the
// service system runs everything posted so far at the start of each frame, so completions
// never race the game's own reads of the state they change.
class MainThreadQueue {
public:
    // Any thread.
    static void Post(std::function<void()> fn);
    // Main thread: runs what was posted before the call (work posted while it runs waits for
    // the next call). Returns how many ran.
    static int Drain();
    static size_t Pending();
    // Forgets everything posted (a test or a tool that ends without draining).
    static void Clear();
};

}  // namespace sdk
