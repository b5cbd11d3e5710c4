#pragma once

#include "platform/engine/Vector2.h"

namespace render {

// An axis-aligned rectangle in screen pixels or normalised viewport units; (x, y) is the
// bottom-left corner, as screen coordinates start at the bottom-left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr engine::Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr engine::Vector2 Size() const { return {width, height}; }
    constexpr bool Contains(engine::Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace render
