#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Font.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace render {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct OverlayCommand {
    enum class Type { Rect, RoundedRect, RadialFill, Text };
    Type type = Type::Rect;
    Rect rect;  // text: the pen position in x, y
    // Set for quads given by corners (turned or scaled UI): bottom-left, top-left, top-right,
    // bottom-right; `rect` then holds their bounds.
    bool hasCorners = false;
    std::array<engine::Vector2, 4> corners;
    engine::Color color;
    std::shared_ptr<Texture> texture;  // none: plain colour
    Rect uv{0, 0, 1, 1};
    float radius = 0;    // rounded corners
    float softness = 0;  // rounded rects: the edge fades over this many pixels (1: crisp)
    // A vertical gradient: the bottom edge's colour (`color` is then the top's).
    bool hasBottomColor = false;
    engine::Color bottomColor;
    float amount = 1;  // radial fill share, 0..1
    int origin = 0;    // radial fill start: 0 bottom, 1 right, 2 top, 3 left
    bool clockwise = true;
    std::string text;
    float size = 0;
    FontStyle style = FontStyle::Regular;
    TextAlign align = TextAlign::Left;
    int outline = 0;  // text: glyphs grown by this many pixels (an outline pass)
    bool clipped = false;
    Rect clip;
};

// The 2D layer drawn over the 3D scene, in submission order, in screen pixels from the
// bottom-left corner. Commands collect over a frame and are cleared once it is drawn; without
// a window they are dropped each frame (nothing is rasterised).
class Overlay {
public:
    // Any four corners (bottom-left, top-left, top-right, bottom-right), for turned or scaled
    // widgets; the radial form shows the wedge as DrawFilledRect does, in the quad's own frame.
    using Corners = std::array<engine::Vector2, 4>;

    void DrawRect(Rect r, engine::Color c, std::shared_ptr<Texture> texture = nullptr,
                  Rect uv = {0, 0, 1, 1});
    // A partly filled rectangle, as images with a fill amount are. Horizontal fills from the
    // left (origin 0) or right (1); vertical from the bottom (0) or top (1); radial sweeps
    // round the centre from the bottom (0), right (1), top (2) or left (3).
    void DrawFilledRect(Rect r, engine::Color c, FillMethod method, float amount, int origin = 0,
                        bool clockwise = true, std::shared_ptr<Texture> texture = nullptr,
                        Rect uv = {0, 0, 1, 1});
    void DrawRoundedRect(Rect r, float radius, engine::Color c);
    // A rounded shape over any four corners (see DrawQuad): corner radius and soft edge in
    // pixels, an optional vertical gradient, an optional picture inside it.
    struct ShapeStyle {
        float radius = 0;
        float softness = 0;  // 0 or 1: a crisp anti-aliased edge
        bool hasBottomColor = false;
        engine::Color bottomColor;
    };
    void DrawQuad(const Corners& corners, engine::Color c,
                  std::shared_ptr<Texture> texture = nullptr, Rect uv = {0, 0, 1, 1});
    void DrawShape(const Corners& corners, engine::Color c, const ShapeStyle& style,
                   std::shared_ptr<Texture> texture = nullptr, Rect uv = {0, 0, 1, 1});
    void DrawRadialQuad(const Corners& corners, engine::Color c, float amount, int origin = 0,
                        bool clockwise = true, std::shared_ptr<Texture> texture = nullptr,
                        Rect uv = {0, 0, 1, 1});
    // Text from the pen position on the baseline; Center and Right align the line on it.
    // With `outline` each glyph is grown by that many pixels: drawn first in an outline
    // colour, the same text on top reads as outlined.
    void DrawText(std::string_view utf8, engine::Vector2 baseline, float size, engine::Color c,
                  FontStyle style = FontStyle::Regular, TextAlign align = TextAlign::Left,
                  int outline = 0);
    // Width and height of the text (zero when the font is missing).
    static engine::Vector2 MeasureText(std::string_view utf8, float size,
                                       FontStyle style = FontStyle::Regular);

    // Later commands draw only inside the rectangle (intersected with the enclosing one).
    void PushClip(Rect r);
    void PopClip();

    const std::vector<OverlayCommand>& Commands() const { return commands_; }
    void Clear();

private:
    OverlayCommand& Add(OverlayCommand::Type type, Rect r, engine::Color c);

    std::vector<OverlayCommand> commands_;
    std::vector<Rect> clips_;
};

}  // namespace render
