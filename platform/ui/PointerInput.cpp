#include "platform/ui/PointerInput.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"

namespace ui {

PointerInput& PointerInput::Current() {
    EventSystem::Current();  // brings the UI's systems up together
    return *engine::Runtime::Current().GetSystem<PointerInput>();
}

void PointerInput::Push(const PointerEvent& e) {
    queue_.push_back(e);
}

void PointerInput::Down(int pointerId, engine::Vector2 position, PointerButton button) {
    Push({PointerEvent::Type::Down, pointerId, position, button});
}

void PointerInput::Move(int pointerId, engine::Vector2 position) {
    Push({PointerEvent::Type::Move, pointerId, position, PointerButton::Left});
}

void PointerInput::Up(int pointerId, engine::Vector2 position) {
    Push({PointerEvent::Type::Up, pointerId, position, PointerButton::Left});
}

void PointerInput::Cancel(int pointerId) {
    Push({PointerEvent::Type::Cancel, pointerId, {}, PointerButton::Left});
}

void PointerInput::OnInput() {
    if (queue_.empty()) return;
    // Swapped out first: events pushed while routing wait for the next frame.
    draining_.swap(queue_);
    queue_.clear();

    // A move is dropped when the next event of the same pointer is a move too.
    keep_.assign(draining_.size(), true);
    laterTypes_.clear();  // per pointer, the type of its next event; a frame sees few pointers
    for (size_t i = draining_.size(); i-- > 0;) {
        const PointerEvent& e = draining_[i];
        auto it = std::find_if(laterTypes_.begin(), laterTypes_.end(),
                               [&](const auto& later) { return later.first == e.pointerId; });
        if (it == laterTypes_.end()) {
            laterTypes_.emplace_back(e.pointerId, e.type);
            continue;
        }
        if (e.type == PointerEvent::Type::Move && it->second == PointerEvent::Type::Move)
            keep_[i] = false;
        it->second = e.type;
    }

    EventSystem* es = EventSystem::Find();  // made together with this system
    if (!es) {
        draining_.clear();
        return;
    }
    for (size_t i = 0; i < draining_.size(); ++i) {
        if (!keep_[i]) continue;
        PointerEvent e = draining_[i];
        if (e.type == PointerEvent::Type::Cancel) {
            es->PointerCancel(e.pointerId);
            continue;
        }
        es->Process(e);
    }
    draining_.clear();
}

}  // namespace ui
