#pragma once

#include "platform/engine/Vector2.h"

namespace engine {
class GameObject;
}

namespace ui {

enum class PointerButton { Left, Right, Middle };

// What a pointer handler is told about one pointer (a finger, the mouse, a scripted touch).
// Positions are screen pixels, origin bottom-left. The object pointers are valid for the
// duration of the handler call only.
class PointerEventData {
public:
    int pointerId = 0;
    engine::Vector2 position;       // where the pointer is now
    engine::Vector2 delta;          // movement since the previous event of this pointer
    engine::Vector2 pressPosition;  // where it went down
    PointerButton button = PointerButton::Left;

    engine::GameObject* pointerPress = nullptr;           // the object that received the down
    engine::GameObject* rawPointerPress = nullptr;        // the object hit at the down
    engine::GameObject* pointerDrag = nullptr;            // the object that receives the drags
    engine::GameObject* pointerCurrentRaycast = nullptr;  // hit at this down or up (no hit: null)

    bool dragging = false;          // the pointer has moved past the drag threshold
    bool eligibleForClick = false;  // an up on the pressed object will click it
    bool useDragThreshold = true;   // the drag target may turn this off to drag at once

    bool used = false;
    void Use() { used = true; }
};

}  // namespace ui
