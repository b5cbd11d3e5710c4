#pragma once

#include <algorithm>

#include "platform/engine/Vector2.h"

namespace ui {

// An axis-aligned rectangle: x, y is the lower-left corner (y grows upwards).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float XMin() const { return std::min(x, x + width); }
    float YMin() const { return std::min(y, y + height); }
    float XMax() const { return std::max(x, x + width); }
    float YMax() const { return std::max(y, y + height); }
    engine::Vector2 Min() const { return {XMin(), YMin()}; }
    engine::Vector2 Max() const { return {XMax(), YMax()}; }
    engine::Vector2 Size() const { return {width, height}; }
    engine::Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside, so a point on the border of two touching rects hits both.
    bool Contains(engine::Vector2 p) const {
        return p.x >= XMin() && p.x <= XMax() && p.y >= YMin() && p.y <= YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace ui
