/*
 * Holds one process-wide list of functions under a mutex: Post appends from any thread, and Drain
 * takes the whole list and runs it in posting order.
 */
#include "platform/sdk/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace sdk {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};
Queue& TheQueue() {
    static Queue q;
    return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        // Swapping under the lock and running after it lets a function call Post itself without
        // deadlock; its work lands in the emptied list.
        batch.swap(q.work);
    }
    for (auto& fn : batch)
        if (fn) fn();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.work.size();
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.work.clear();
}

}  // namespace sdk
