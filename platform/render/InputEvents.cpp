/*
 * Collects pointer and key events in one queue and hands them to listeners when Dispatch runs, so
 * order is kept across both kinds. Dispatch also tracks which pointers are down and drops events
 * that do not fit that state.
 */
#include "platform/render/InputEvents.h"

namespace render {

int InputEvents::AddPointerListener(PointerListener fn) {
    // Both listener kinds draw from one counter, so an id names a single listener and
    // RemoveListener can erase it from both maps.
    int id = nextId_++;
    pointerListeners_.emplace(id, std::move(fn));
    return id;
}

int InputEvents::AddKeyListener(KeyListener fn) {
    int id = nextId_++;
    keyListeners_.emplace(id, std::move(fn));
    return id;
}

void InputEvents::RemoveListener(int id) {
    pointerListeners_.erase(id);
    keyListeners_.erase(id);
}

void InputEvents::Queue(const PointerEvent& e) {
    Queued q;
    q.pointer = e;
    queue_.push_back(std::move(q));
}

void InputEvents::Queue(const KeyEvent& e) {
    Queued q;
    q.isKey = true;
    q.key = e;
    queue_.push_back(std::move(q));
}

void InputEvents::Dispatch() {
    // events queued by a listener wait for the next frame
    std::vector<Queued> batch;
    batch.swap(queue_);
    for (const Queued& q : batch) {
        if (q.isKey) {
            // Iterates over a copy so that a listener may add or remove listeners while running;
            // such changes take effect from the next event.
            auto listeners = keyListeners_;
            for (auto& [id, fn] : listeners)
                fn(q.key);
            continue;
        }
        const PointerEvent& e = q.pointer;
        // keep the down/move/up sequence of each pointer well formed
        switch (e.type) {
            case PointerEvent::Type::Down:
                // A second Down for a pressed pointer is dropped; continue leaves the switch and
                // moves on to the next event.
                if (!down_.insert(e.pointerId).second) continue;
                break;
            case PointerEvent::Type::Move:
                if (!down_.count(e.pointerId)) continue;
                break;
            case PointerEvent::Type::Up:
            case PointerEvent::Type::Cancel:
                if (!down_.erase(e.pointerId)) continue;
                break;
        }
        pointerPosition_ = e.position;
        auto listeners = pointerListeners_;
        for (auto& [id, fn] : listeners)
            fn(e);
    }
}

}  // namespace render
