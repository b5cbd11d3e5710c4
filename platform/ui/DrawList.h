#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"

namespace ui {

// What the UI looks like this frame, as plain data for the renderer's overlay: quads and text
// blocks in draw order (back to front), positions in screen pixels with the origin at the
// bottom left. Colours are final: graphic colour × widget tint × canvas-group alpha, with
// straight (not premultiplied) alpha. Nothing fully transparent is listed. Built on demand
// only, so a headless run that never draws pays nothing.
class DrawList {
public:
    struct Quad {
        // Corners bottom-left, top-left, top-right, bottom-right (rotation and scale applied).
        std::array<engine::Vector2, 4> corners;
        Rect bounds;  // screen-aligned bounds of the corners
        engine::Color color;
        std::string sprite;  // empty: a plain colour
        // The part of the sprite the corners show, 0..1 each way (cut by a bar fill).
        Rect uv{0, 0, 1, 1};
        // Bars (horizontal, vertical) are already cut: corners and uv show the filled part.
        // A radial fill is left to the renderer: it shows the wedge of fillAmount of the full
        // turn starting at fillOrigin (Image::Origin360), clockwise or not.
        bool radialFill = false;
        float fillAmount = 1.0f;
        int fillOrigin = 0;
        bool fillClockwise = true;
        // A shape drawn by the renderer (Image::HasShape), in pixels: rounded corners, a soft
        // edge; and a vertical gradient to the bottom colour.
        float radius = 0;
        float softness = 0;
        bool hasBottomColor = false;
        engine::Color bottomColor;
        int canvasSortOrder = 0;
    };
    struct Text {
        std::array<engine::Vector2, 4> corners;  // the label's rect, as for quads
        Rect bounds;
        float fontSize = 0;  // pixels
        Alignment alignment = Alignment::MiddleCenter;
        engine::Color color;  // the label's own colour
        // The runs with final colours (every run has hasColor set) and sizes in pixels
        // (size set, sizeScale 1). Sprite runs are placeholders for the sprite sheet's entries.
        std::vector<RichText::Run> runs;
        std::string spriteSheet;  // the label's sheet for sprite runs
        // Outline (width in pixels, 0 for none) and drop shadow (offset in pixels), their
        // colours' alpha multiplied like the text's.
        float outlineWidth = 0;
        engine::Color outlineColor;
        bool hasShadow = false;
        engine::Color shadowColor;
        engine::Vector2 shadowOffset;
        int canvasSortOrder = 0;
    };
    struct Command {
        enum class Kind { Quad, Text };
        Kind kind;
        uint32_t index;  // into Quads() or Texts()
    };

    // Rebuilds the list from the current runtime's canvases (keeps its storage).
    void Build();
    void Clear();

    const std::vector<Command>& Commands() const { return commands_; }
    const std::vector<Quad>& Quads() const { return quads_; }
    const std::vector<Text>& Texts() const { return texts_; }
    bool Empty() const { return commands_.empty(); }

private:
    void AddImage(const Image& image, float groupAlpha, int sortOrder);
    void AddLabel(const Label& label, float groupAlpha, int sortOrder);

    std::vector<Command> commands_;
    std::vector<Quad> quads_;
    std::vector<Text> texts_;
    std::vector<CanvasWalker::Entry> entries_;
};

}  // namespace ui
