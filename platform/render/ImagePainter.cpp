/*
 * Builds shapes as per-pixel coverage and blends colours through them into a picture. Circle,
 * RoundedRect, Polygon and Line each hand Add a bounding box and a signed distance function, while
 * Text writes glyph coverage straight into the mask. Cut changes a mask in place; Grown and
 * Blurred return new ones, so an outline or shadow can be painted before the shape it came from.
 * The painter reads masks through At, which lets mask and picture differ in size. BleedColors
 * fills pixels whose alpha is still zero, so it goes after the painting.
 */
#include "platform/render/ImagePainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {

using engine::Color;
using engine::Vector2;

namespace {
float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
}  // namespace

// Negative sizes become 0, which gives an empty mask. coverage_ is sized from the clamped members,
// so they must stay declared before it.
ShapeMask::ShapeMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      coverage_(static_cast<size_t>(width_) * height_, 0.0f) {}

float ShapeMask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return coverage_[static_cast<size_t>(y) * width_ + x];
}

// `distance` is signed, in pixels, positive outside; coverage fades over one pixel.
template <class Distance>
void ShapeMask::Add(Rect b, Distance distance) {
    // The box is widened by a pixel because coverage reaches half a pixel past the edge, and
    // clipped so that the loops can index coverage_ unchecked.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(b.XMax())) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(b.YMax())) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Measured at the pixel's centre: an edge running through it gives 0.5, a centre half
            // a pixel inside gives 1 and one half a pixel outside gives 0.
            const float cov = Clamp01(0.5f - distance(Vector2{x + 0.5f, y + 0.5f}));
            float& c = coverage_[static_cast<size_t>(y) * width_ + x];
            // The maximum, not the sum, keeps overlaps at or below 1 and makes drawing the same
            // shape twice harmless.
            c = std::max(c, cov);
        }
}

void ShapeMask::Circle(Vector2 c, float r) {
    Add({c.x - r, c.y - r, 2 * r, 2 * r}, [c, r](Vector2 p) { return (p - c).Magnitude() - r; });
}

void ShapeMask::RoundedRect(Rect r, float radius) {
    const Vector2 centre = r.Center();
    const Vector2 half{r.width * 0.5f, r.height * 0.5f};
    // At most half the shorter side: a 10 by 4 rectangle asked for radius 5 gets 2, which makes
    // its short ends half circles. Width and height must not be negative, as std::clamp needs its
    // bounds in order.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Add(r, [=](Vector2 p) {
        // Folds all four corners into one and measures from the centre of its arc. With half sides
        // of 5 and radius 2, the rectangle's sharp corner gives q = (2, 2), so the distance is
        // 2.83 - 2 = 0.83, outside the rounding.
        const float qx = std::fabs(p.x - centre.x) - half.x + radius;
        const float qy = std::fabs(p.y - centre.y) - half.y + radius;
        const float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

void ShapeMask::Polygon(const std::vector<Vector2>& pts) {
    const size_t n = pts.size();
    if (n < 3) return;
    float area = 0;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        // Sums to twice the signed area, positive for counter-clockwise points: (0,0), (4,0),
        // (0,4) gives 16.
        area += a.x * b.y - b.x * a.y;
        x0 = std::min(x0, a.x), x1 = std::max(x1, a.x);
        y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
    }
    // Without an area there is no winding to tell which side is outward.
    if (area == 0) return;
    const float sign = area > 0 ? 1.0f : -1.0f;  // counter-clockwise: outward is to the right
    struct Edge {
        Vector2 a, n;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        const Vector2 d = b - a;
        const float len = d.Magnitude();
        // A repeated point makes an edge without a direction, and its normal would divide by zero.
        if (len <= 0) continue;
        edges.push_back({a, Vector2{d.y, -d.x} * (sign / len)});
    }
    Add(Rect{x0, y0, x1 - x0, y1 - y0}, [&edges](Vector2 p) {
        // The largest distance to any edge's line is negative only when the point is inside them
        // all. This is why the shape must be convex: a part lying beyond the line of another edge
        // would be left out.
        float d = -std::numeric_limits<float>::max();
        for (const Edge& e : edges)
            d = std::max(d, (p.x - e.a.x) * e.n.x + (p.y - e.a.y) * e.n.y);
        return d;
    });
}

void ShapeMask::Line(Vector2 a, Vector2 b, float width) {
    const float r = width * 0.5f;
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    Add(Rect{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::fabs(ab.x) + 2 * r,
             std::fabs(ab.y) + 2 * r},
        [=](Vector2 p) {
            // Projects p onto the segment and holds it between the ends, which rounds them. From
            // (0,0) to (10,0), p = (12,0) gives t = 1.2, held at 1, so the distance is 2 - r.
            // Equal end points draw a dot.
            const float t =
                len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.0f, 1.0f)
                         : 0.0f;
            return (p - (a + ab * t)).Magnitude() - r;
        });
}

bool ShapeMask::Text(std::string_view utf8, Vector2 centre, float size, FontStyle style) {
    Font* font = Font::Get(style);
    if (!font) return false;
    const std::u32string text = Font::DecodeUtf8(utf8);
    struct Placed {
        Font::Coverage field;
        float pen;
    };
    // The glyphs are first laid out from a pen at 0, only to find the box around their ink; they
    // can be placed once that box is known.
    std::vector<Placed> glyphs;
    float pen = 0;
    float inkX0 = std::numeric_limits<float>::max(), inkX1 = -inkX0;
    float inkY0 = inkX0, inkY1 = -inkX0;
    for (size_t i = 0; i < text.size(); ++i) {
        Font::Coverage f = font->GlyphCoverage(text[i], size);
        if (f.width > 0) {
            inkX0 = std::min(inkX0, pen + f.left);
            inkX1 = std::max(inkX1, pen + f.left + f.width);
            inkY0 = std::min(inkY0, f.top - f.height);
            inkY1 = std::max(inkY1, f.top);
            glyphs.push_back({std::move(f), pen});
        }
        // Advances for glyphs without ink too, so spaces keep their width although they are not
        // stored.
        pen += font->Advance(text[i], i + 1 < text.size() ? text[i + 1] : 0, size);
    }
    // Blank text is a success that draws nothing; false is kept for a missing font.
    if (glyphs.empty()) return true;
    // where the pen starts and the baseline lies so that the ink is centred
    const float startX = centre.x - (inkX0 + inkX1) * 0.5f;
    const float baseline = centre.y - (inkY0 + inkY1) * 0.5f;
    for (const Placed& g : glyphs) {
        // Whole pixels let the coverage be copied without resampling. Each glyph rounds its own
        // unrounded pen position, so the errors do not add up along the line.
        const int ox = static_cast<int>(std::lround(startX + g.pen + g.field.left));
        const int top = static_cast<int>(std::lround(baseline + g.field.top));
        for (int j = 0; j < g.field.height; ++j) {
            // Glyph rows run downwards and mask rows upwards: with top = 20, row 0 lands on y = 19
            // and row 1 on y = 18.
            const int y = top - 1 - j;
            if (y < 0 || y >= height_) continue;
            for (int i = 0; i < g.field.width; ++i) {
                const int x = ox + i;
                if (x < 0 || x >= width_) continue;
                const float a = g.field.coverage[static_cast<size_t>(j) * g.field.width + i];
                float& c = coverage_[static_cast<size_t>(y) * width_ + x];
                c = std::max(c, a);
            }
        }
    }
    return true;
}

// Scales by what `other` leaves free, so 0.5 cut by 0.5 keeps 0.25. Both masks are aligned at the
// bottom-left, and pixels beyond a smaller `other` stay as they are.
void ShapeMask::Cut(const ShapeMask& other) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            coverage_[static_cast<size_t>(y) * width_ + x] *= 1.0f - other.At(x, y);
}

ShapeMask ShapeMask::Grown(float pixels) const {
    // distance from each pixel to the nearest inside one (two chamfer passes), then coverage
    // fading one pixel beyond `pixels`
    const float inf = static_cast<float>(width_ + height_) * 2;
    std::vector<float> dist(coverage_.size());
    for (size_t i = 0; i < dist.size(); ++i)
        dist[i] = coverage_[i] >= 0.5f ? 0.0f : inf;
    const float kD = std::sqrt(2.0f);
    auto at = [&](int x, int y) -> float& { return dist[static_cast<size_t>(y) * width_ + x]; };
    // This pass carries distances from the left and from below, the next one from the right and
    // from above; each reads neighbours it has already settled, so the scan directions matter.
    // Paths are made of straight and diagonal steps, so the result can be slightly long: an offset
    // of (3, 1) measures 3.41 instead of 3.16.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float& d = at(x, y);
            if (x > 0) d = std::min(d, at(x - 1, y) + 1);
            if (y > 0) d = std::min(d, at(x, y - 1) + 1);
            if (x > 0 && y > 0) d = std::min(d, at(x - 1, y - 1) + kD);
            if (x + 1 < width_ && y > 0) d = std::min(d, at(x + 1, y - 1) + kD);
        }
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = width_ - 1; x >= 0; --x) {
            float& d = at(x, y);
            if (x + 1 < width_) d = std::min(d, at(x + 1, y) + 1);
            if (y + 1 < height_) d = std::min(d, at(x, y + 1) + 1);
            if (x + 1 < width_ && y + 1 < height_) d = std::min(d, at(x + 1, y + 1) + kD);
            if (x > 0 && y + 1 < height_) d = std::min(d, at(x - 1, y + 1) + kD);
        }
    ShapeMask out(width_, height_);
    // With pixels = 2, a distance of 1 gives full coverage, 2 gives 0.5 and 3 gives 0. Taking the
    // maximum keeps the original's faint edge pixels, which did not count as inside.
    for (size_t i = 0; i < dist.size(); ++i)
        out.coverage_[i] = std::max(coverage_[i], Clamp01(pixels + 0.5f - dist[i]));
    return out;
}

ShapeMask ShapeMask::Blurred(int pixels) const {
    ShapeMask out = *this;
    if (pixels <= 0) return out;
    // three box blurs come close to a gaussian
    const int r = std::max(1, pixels / 2);
    std::vector<float> tmp(coverage_.size());
    for (int pass = 0; pass < 3; ++pass) {
        // Rows are averaged into tmp, then columns back into out; averaging in place would read
        // values already blurred. For pixels = 6, r is 3 and each window spans 7 pixels.
        for (int y = 0; y < height_; ++y) {
            const float* row = &out.coverage_[static_cast<size_t>(y) * width_];
            for (int x = 0; x < width_; ++x) {
                float sum = 0;
                for (int k = std::max(-r, -x); k <= r && x + k < width_; ++k)
                    sum += row[x + k];
                // Divides by the full window even at the border, so everything outside the mask
                // counts as empty and a shape touching the border fades there.
                tmp[static_cast<size_t>(y) * width_ + x] = sum / (2 * r + 1);
            }
        }
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < height_) sum += tmp[static_cast<size_t>(yy) * width_ + x];
                }
                out.coverage_[static_cast<size_t>(y) * width_ + x] = sum / (2 * r + 1);
            }
    }
    return out;
}

// --- painting ------------------------------------------------------------------------------

void ImagePainter::Blend(int x, int y, Color c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    const Color d = image_.GetPixel(x, y);
    const float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    // Colours are stored without alpha multiplied in, hence the division by outA. Half coverage of
    // an opaque colour over a clear pixel keeps the colour itself at alpha 0.5, whatever colour
    // the clear pixel held.
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
    image_.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

void ImagePainter::Fill(const ShapeMask& mask, Color c, Vector2 offset) {
    FillGradient(mask, c, c, 0, 1, offset);
}

void ImagePainter::FillGradient(const ShapeMask& mask, Color bottom, Color top, float y0, float y1,
                                Vector2 offset) {
    const int ox = static_cast<int>(std::lround(offset.x));
    const int oy = static_cast<int>(std::lround(offset.y));
    const float span = y1 - y0;
    for (int y = 0; y < image_.Height(); ++y) {
        // y0 and y1 are heights in the picture and do not move with `offset`. From 10 to 20, row
        // 14 gives t = 0.45; when both are equal, `top` is used throughout.
        const float t = span != 0 ? Clamp01((y + 0.5f - y0) / span) : 1.0f;
        const Color c = Color::Lerp(bottom, top, t);
        for (int x = 0; x < image_.Width(); ++x) {
            const float cov = mask.At(x - ox, y - oy);
            if (cov > 0) Blend(x, y, c, cov);
        }
    }
}

void ImagePainter::Copy(const Image& src, int x0, int y0) {
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            const int tx = x0 + x, ty = y0 + y;
            // Parts of `src` that fall outside the picture are dropped, so x0 and y0 may be
            // negative.
            if (tx >= 0 && ty >= 0 && tx < image_.Width() && ty < image_.Height())
                image_.SetPixel(tx, ty, src.GetPixel(x, y));
        }
}

void ImagePainter::BleedColors(int passes) {
    // on the bytes themselves: a picture is mostly clear, and this runs over all of it
    const int w = image_.Width(), h = image_.Height();
    std::vector<uint8_t>& px = image_.Pixels();
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < known.size(); ++i)
        known[i] = px[i * 4 + 3] > 0;
    std::vector<uint8_t> next;
    for (int pass = 0; pass < passes; ++pass) {
        // Pixels filled in this pass are marked only in next, so they do not serve as sources
        // until the following pass. Colour thus spreads one pixel per pass in every direction,
        // whatever the scan order.
        next = known;
        bool any = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    const int yy = y + dy;
                    if (yy < 0 || yy >= h) continue;
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx;
                        if (xx < 0 || xx >= w) continue;
                        const size_t j = static_cast<size_t>(yy) * w + xx;
                        if (!known[j]) continue;
                        r += px[j * 4], g += px[j * 4 + 1], b += px[j * 4 + 2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // The plain average of the known neighbours, rounded down. The alpha byte is left
                // at 0, so the pixel stays invisible.
                px[i * 4] = static_cast<uint8_t>(r / n);
                px[i * 4 + 1] = static_cast<uint8_t>(g / n);
                px[i * 4 + 2] = static_cast<uint8_t>(b / n);
                next[i] = 1;
                any = true;
            }
        known.swap(next);
        // Nothing was filled, so further passes would change nothing: either every pixel is known
        // or none is.
        if (!any) break;
    }
}

}  // namespace render
