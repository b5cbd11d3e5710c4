#pragma once

#include <utility>
#include <vector>

#include "platform/engine/System.h"
#include "platform/ui/PointerEvent.h"

namespace ui {

// The one way pointers get into the game. The window (mouse buttons and motion, touches) and
// the simulator's scripts push platform-neutral events here; the input step at the start of
// the next frame hands them, in order, to the EventSystem. So a scripted drag and a finger
// drag take the same path and are seen by the game at the same point of a frame.
//
// Moves are coalesced: of several moves of one pointer in a row, only the last is routed, as a
// pointer is sampled once a frame; downs and ups are never dropped.
class PointerInput final : public engine::System {
public:
    static PointerInput& Current();  // of the current runtime, created on first use

    void Push(const PointerEvent& e);
    void Down(int pointerId, engine::Vector2 position, PointerButton button = PointerButton::Left);
    void Move(int pointerId, engine::Vector2 position);
    void Up(int pointerId, engine::Vector2 position);
    void Cancel(int pointerId);

    const std::vector<PointerEvent>& Pending() const { return queue_; }

    void OnInput() override;

private:
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> draining_;
    std::vector<bool> keep_;
    std::vector<std::pair<int, PointerEvent::Type>> laterTypes_;
};

}  // namespace ui
