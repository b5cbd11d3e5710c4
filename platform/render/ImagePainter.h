#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/Rect.h"

namespace render {

// The coverage of a shape over a picture's pixels (0..1 each), built from anti-aliased
// primitives: each primitive adds its coverage to what is there (the union, never brighter
// than full), Cut takes another mask away. Pixel coordinates run from the bottom-left, as an
// Image's rows do; a pixel's centre is at (x + 0.5, y + 0.5).
class ShapeMask {
public:
    ShapeMask(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float At(int x, int y) const;  // 0 outside

    void Circle(engine::Vector2 centre, float radius);
    void RoundedRect(Rect r, float radius);
    // A convex polygon, in either winding.
    void Polygon(const std::vector<engine::Vector2>& points);
    // A stroke with round ends.
    void Line(engine::Vector2 a, engine::Vector2 b, float width);
    // One line of text whose ink is centred on `centre`; false without the font.
    bool Text(std::string_view utf8, engine::Vector2 centre, float size,
              FontStyle style = FontStyle::Bold);

    // this := this without `other`.
    void Cut(const ShapeMask& other);
    // The shape grown by `pixels` all round (the base of an outline).
    ShapeMask Grown(float pixels) const;
    // The shape smeared over about `pixels` (the base of a soft shadow).
    ShapeMask Blurred(int pixels) const;

private:
    template <class Distance>
    void Add(Rect bounds, Distance distance);

    int width_, height_;
    std::vector<float> coverage_;
};

// Paints masks into a picture, each blended over what is there.
class ImagePainter {
public:
    explicit ImagePainter(Image& image) : image_(image) {}

    void Fill(const ShapeMask& mask, engine::Color c, engine::Vector2 offset = {});
    // A vertical gradient from `bottom` at y0 to `top` at y1 (pixels).
    void FillGradient(const ShapeMask& mask, engine::Color bottom, engine::Color top, float y0,
                      float y1, engine::Vector2 offset = {});

    // Copies `src` with its lower-left corner at (x, y), replacing what is there.
    void Copy(const Image& src, int x, int y);

    // Gives fully transparent pixels the colour of their nearest painted neighbours, so that
    // filtering and smaller copies of the picture blend its edges with its own colours, not
    // with black.
    void BleedColors(int passes = 4);

private:
    void Blend(int x, int y, engine::Color c, float coverage);

    Image& image_;
};

}  // namespace render
