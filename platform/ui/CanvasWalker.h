#pragma once

#include <vector>

#include "platform/ui/CanvasGroup.h"

namespace engine {
class GameObject;
}

namespace ui {

class Canvas;
class Graphic;

// One pass over every enabled root canvas of the current runtime, in draw order: lays out
// each active object (safe areas, rect positions, layout groups), refreshes widget tints and
// lists the enabled graphics with the canvas-group state over them. Raycasts read the list
// back to front, the draw list front to back.
class CanvasWalker {
public:
    struct Entry {
        Graphic* graphic;
        Canvas* canvas;
        CanvasGroup::Effect group;
    };
    static void Collect(std::vector<Entry>& out);

private:
    static void Walk(engine::GameObject* go, Canvas* canvas, CanvasGroup::Effect group,
                     std::vector<Entry>& out);
};

}  // namespace ui
