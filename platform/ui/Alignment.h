#pragma once

#include "platform/engine/Vector2.h"

namespace ui {

// Where content sits inside a rect: a label's text, a layout group's children.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The alignment as fractions of the rect: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline engine::Vector2 AlignmentFraction(Alignment a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

}  // namespace ui
