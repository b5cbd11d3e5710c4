#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace ui {

// One platform-neutral pointer event, as the window (mouse, touch) and the simulator push it.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };

    // The mouse is pointer -1 (its button says which); fingers use their touch index from 0.
    static constexpr int kMouse = -1;

    Type type = Type::Down;
    int pointerId = kMouse;
    engine::Vector2 position;  // screen pixels, origin bottom-left
    PointerButton button = PointerButton::Left;
};

}  // namespace ui
