#pragma once

#include "platform/engine/Vector2.h"

namespace ui {

class RectTransform;

// Screen-space tests against a rect transform. Screen points are pixels, origin bottom-left; a
// screen point is taken along the view axis onto the rect's plane, so rotated and scaled
// rects work too.
class RectTransformUtility {
public:
    // The point in the rect's own space (the space of its LocalRect). False when the rect is
    // turned edge-on to the screen. Lays the rect out first unless told it already is.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                   engine::Vector2 screenPoint,
                                                   engine::Vector2& localPoint,
                                                   bool updateLayout = true);
    // Edges count as inside.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, engine::Vector2 screenPoint,
                                             bool updateLayout = true);
};

}  // namespace ui
