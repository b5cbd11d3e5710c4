/*
 * Flattens the graphics that CanvasWalker collects into quads and text blocks with screen
 * positions and final colours. Build goes through the entries in draw order and hands images to
 * AddImage and labels to AddLabel; other graphics add nothing. Each of the two appends its item to
 * its own vector and a command with that item's index, so the command list alone holds the order
 * between quads and texts. Invisible items are dropped before any command is written.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

// Maps the local rect through the transform and drops z. The bounds are the smallest upright box
// around the four points, so they outgrow a rotated rect: a 100 by 100 square turned 45 degrees
// has bounds of about 141 by 141.
std::array<engine::Vector2, 4> Corners(const engine::Transform* t, const Rect& r, Rect& bounds) {
    const engine::Vector3 p[4] = {
        t->TransformPoint({r.XMin(), r.YMin(), 0}), t->TransformPoint({r.XMin(), r.YMax(), 0}),
        t->TransformPoint({r.XMax(), r.YMax(), 0}), t->TransformPoint({r.XMax(), r.YMin(), 0})};
    std::array<engine::Vector2, 4> out;
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 0; i < 4; ++i) {
        out[i] = {p[i].x, p[i].y};
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    bounds = Rect::MinMax(x0, y0, x1, y1);
    return out;
}

engine::Color WithAlpha(engine::Color c, float a) {
    return {c.r, c.g, c.b, a};
}

}  // namespace

void DrawList::Clear() {
    commands_.clear();
    quads_.clear();
    texts_.clear();
}

void DrawList::Build() {
    Clear();
    // The list is already cleared here, so without an event system the result is empty rather than
    // last frame's.
    if (!EventSystem::Find()) return;
    CanvasWalker::Collect(entries_);
    for (const CanvasWalker::Entry& e : entries_) {
        const int order = e.canvas->SortOrder();
        if (const auto* image = dynamic_cast<const Image*>(e.graphic))
            AddImage(*image, e.group.alpha, order);
        else if (const auto* label = dynamic_cast<const Label*>(e.graphic))
            AddLabel(*label, e.group.alpha, order);
    }
    // The entries hold raw pointers to graphics and canvases, which must not be kept beyond this
    // build.
    entries_.clear();
}

void DrawList::AddImage(const Image& image, float groupAlpha, int sortOrder) {
    const engine::Color base = image.DrawColor();
    const float alpha = base.a * groupAlpha;
    if (alpha <= 0) return;
    const bool filled = image.Type() == Image::ImageType::Filled;
    if (filled && image.FillAmount() <= 0) return;
    Rect r = image.DrawRect();
    if (r.width <= 0 || r.height <= 0) return;

    Quad q;
    q.color = WithAlpha(base, alpha);
    q.sprite = image.Sprite();
    q.canvasSortOrder = sortOrder;
    if (filled) {
        const float a = image.FillAmount();
        const bool far = image.FillOrigin() == 1;  // right, or top
        switch (image.GetFillMethod()) {
            case Image::FillMethod::Horizontal:
                if (far) {
                    // The shift needs the full width, so it comes before the cut. A 200 wide bar
                    // filled to 0.25 from the right moves by 150 and becomes 50 wide, with uv from
                    // 0.75 to 1.
                    r.x += r.width * (1 - a);
                    q.uv.x = 1 - a;
                }
                r.width *= a;
                q.uv.width = a;
                break;
            case Image::FillMethod::Vertical:
                if (far) {
                    r.y += r.height * (1 - a);
                    q.uv.y = 1 - a;
                }
                r.height *= a;
                q.uv.height = a;
                break;
            case Image::FillMethod::Radial360:
                q.radialFill = true;
                q.fillAmount = a;
                q.fillOrigin = image.FillOrigin();
                q.fillClockwise = image.FillClockwise();
                break;
        }
    }
    q.corners = Corners(image.transform(), r, q.bounds);
    if (image.HasShape() || image.HasBottomColor()) {
        const engine::Vector3 s = image.transform()->LossyScale();
        // One radius serves both axes, so the scales are averaged, without sign so that mirroring
        // keeps it positive: scales 2 and -4 give 3, and a radius of 8 becomes 24 pixels.
        const float pixels = (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
        q.radius = image.CornerRadius() * pixels;
        q.softness = image.EdgeSoftness() * pixels;
        q.hasBottomColor = image.HasBottomColor();
        if (q.hasBottomColor) {
            const engine::Color b = image.BottomColor(), tint = image.Tint();
            // Tint and group alpha go in here so that both ends of the gradient are final before
            // the blend below.
            q.bottomColor = {b.r * tint.r, b.g * tint.g, b.b * tint.b, b.a * tint.a * groupAlpha};
            // a bar cut short shows the gradient's part that it covers
            if (filled && image.GetFillMethod() == Image::FillMethod::Vertical) {
                // The top colour is saved because q.color is overwritten first, and the bottom
                // colour must change last since both blends start from it. For a bar filled to
                // 0.25 from the bottom, lo is 0 and hi is 0.25: the bottom colour stays and the
                // upper edge gets a quarter of the way to the top colour.
                const engine::Color top = q.color;
                const float lo = q.uv.y, hi = q.uv.y + q.uv.height;
                q.color = engine::Color::Lerp(q.bottomColor, top, hi);
                q.bottomColor = engine::Color::Lerp(q.bottomColor, top, lo);
            }
        }
    }
    commands_.push_back({Command::Kind::Quad, static_cast<uint32_t>(quads_.size())});
    quads_.push_back(std::move(q));
}

void DrawList::AddLabel(const Label& label, float groupAlpha, int sortOrder) {
    const engine::Color base = label.DrawColor();
    const float alpha = base.a * groupAlpha;
    if (alpha <= 0 || label.Runs().empty()) return;
    const RectTransform* rt = label.gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const float pixels = std::fabs(label.transform()->LossyScale().y);

    Text t;
    t.corners = Corners(label.transform(), rt->LocalRect(), t.bounds);
    t.fontSize = label.FontSize() * pixels;
    t.alignment = label.GetAlignment();
    t.color = WithAlpha(base, alpha);
    t.canvasSortOrder = sortOrder;
    // This is a copy, so the loop below can rewrite colours and sizes without touching the label's
    // own runs.
    t.runs = label.Runs();
    t.spriteSheet = label.SpriteSheet();
    const engine::Color tint = label.Tint();
    auto final = [&](engine::Color c) {
        return engine::Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * groupAlpha};
    };
    if (label.OutlineWidth() > 0 && label.OutlineColor().a > 0) {
        t.outlineWidth = label.OutlineWidth() * pixels;
        t.outlineColor = final(label.OutlineColor());
    }
    if (label.HasShadow()) {
        t.hasShadow = true;
        t.shadowColor = final(label.ShadowColor());
        t.shadowOffset = label.ShadowOffset() * pixels;
    }
    for (RichText::Run& run : t.runs) {
        run.bold = run.bold || label.Bold();
        engine::Color c;
        // A run's own colour keeps its RGB but still fades with the label; an untinted run that is
        // not text is drawn in white. base excludes the group alpha, which is multiplied in once
        // afterwards: run alpha 0.5, label 0.8 and group 0.5 give 0.2.
        if (run.hasColor)
            c = WithAlpha(run.color, run.color.a * base.a);
        else if (run.kind == RichText::Run::Kind::Text || run.tint)
            c = base;
        else
            c = WithAlpha(engine::Color::White(), base.a);
        c.a *= groupAlpha;
        run.hasColor = true;
        run.color = c;
        // An explicit size wins over the relative one. Font size 20 with sizeScale 1.5 at 2 pixels
        // per unit gives 60; sizeScale then becomes 1 so that it is not applied twice.
        run.size = (run.size > 0 ? run.size : label.FontSize() * run.sizeScale) * pixels;
        run.sizeScale = 1;
    }
    commands_.push_back({Command::Kind::Text, static_cast<uint32_t>(texts_.size())});
    texts_.push_back(std::move(t));
}

}  // namespace ui
