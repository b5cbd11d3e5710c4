/*
 * Records 2D drawing as a list of commands and draws nothing itself. The Draw methods discard
 * input that would show nothing, then call Add, which appends a command stamped with the current
 * clip, and fill in the remaining fields. Clips form a stack whose top is already the intersection
 * of all the clips below it, so a command needs just that one rectangle. PushClip and PopClip
 * therefore affect only commands recorded between them.
 */
#include "platform/render/Overlay.h"

#include <algorithm>

#include "platform/engine/Mathf.h"

namespace render {

// Callers complete the command through the returned reference before adding another. The clip is
// stored by value, so later pushes and pops leave recorded commands unchanged.
OverlayCommand& Overlay::Add(OverlayCommand::Type type, Rect r, engine::Color c) {
    OverlayCommand& cmd = commands_.emplace_back();
    cmd.type = type;
    cmd.rect = r;
    cmd.color = c;
    if (!clips_.empty()) {
        cmd.clipped = true;
        cmd.clip = clips_.back();
    }
    return cmd;
}

void Overlay::DrawRect(Rect r, engine::Color c, std::shared_ptr<Texture> texture, Rect uv) {
    if (r.width <= 0 || r.height <= 0) return;
    OverlayCommand& cmd = Add(OverlayCommand::Type::Rect, r, c);
    cmd.texture = std::move(texture);
    cmd.uv = uv;
}

// Shows the part of a rectangle that `amount` (clamped to 0..1) covers. The straight fills become
// smaller plain rectangles; a partial radial fill needs its own command type.
void Overlay::DrawFilledRect(Rect r, engine::Color c, FillMethod method, float amount, int origin,
                             bool clockwise, std::shared_ptr<Texture> texture, Rect uv) {
    amount = engine::Mathf::Clamp01(amount);
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal: {
            // Rectangle and texture area shrink by the same fraction, so the image is cut off
            // rather than squeezed. With x = 10, width = 200, amount = 0.25 and origin 1, the part
            // is 50 wide at x = 160, and a full uv becomes x = 0.75, width = 0.25.
            Rect part = r, puv = uv;
            part.width = r.width * amount;
            puv.width = uv.width * amount;
            if (origin == 1) {
                part.x = r.XMax() - part.width;
                puv.x = uv.XMax() - puv.width;
            }
            DrawRect(part, c, std::move(texture), puv);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = r, puv = uv;
            part.height = r.height * amount;
            puv.height = uv.height * amount;
            // Origin 1 keeps the YMax edge fixed; other values keep the y edge.
            if (origin == 1) {
                part.y = r.YMax() - part.height;
                puv.y = uv.YMax() - puv.height;
            }
            DrawRect(part, c, std::move(texture), puv);
            return;
        }
        case FillMethod::Radial360: {
            if (amount >= 1) {
                DrawRect(r, c, std::move(texture), uv);
                return;
            }
            if (r.width <= 0 || r.height <= 0) return;
            OverlayCommand& cmd = Add(OverlayCommand::Type::RadialFill, r, c);
            cmd.texture = std::move(texture);
            cmd.uv = uv;
            cmd.amount = amount;
            // Wraps any origin into 0..3. The remainder of a negative number is negative in C++,
            // hence the added 4: -1 becomes 3, and 5 becomes 1.
            cmd.origin = ((origin % 4) + 4) % 4;
            cmd.clockwise = clockwise;
            return;
        }
    }
}

void Overlay::DrawRoundedRect(Rect r, float radius, engine::Color c) {
    if (r.width <= 0 || r.height <= 0) return;
    OverlayCommand& cmd = Add(OverlayCommand::Type::RoundedRect, r, c);
    // The radius may not exceed half the shorter side, or opposite corners would overlap: a 100 x
    // 20 rectangle allows at most 10.
    cmd.radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    cmd.softness = 1.0f;
}

namespace {
// Smallest axis-aligned rectangle around the four corners, in whatever order they come.
Rect BoundsOf(const Overlay::Corners& c) {
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void Overlay::DrawQuad(const Corners& corners, engine::Color c, std::shared_ptr<Texture> texture,
                       Rect uv) {
    Rect bounds = BoundsOf(corners);
    if (bounds.width <= 0 || bounds.height <= 0) return;
    OverlayCommand& cmd = Add(OverlayCommand::Type::Rect, bounds, c);
    // The command's rect holds just the bounding box; hasCorners marks that the exact outline is
    // in `corners`.
    cmd.hasCorners = true;
    cmd.corners = corners;
    cmd.texture = std::move(texture);
    cmd.uv = uv;
}

void Overlay::DrawShape(const Corners& corners, engine::Color c, const ShapeStyle& style,
                        std::shared_ptr<Texture> texture, Rect uv) {
    Rect bounds = BoundsOf(corners);
    if (bounds.width <= 0 || bounds.height <= 0) return;
    OverlayCommand& cmd = Add(OverlayCommand::Type::RoundedRect, bounds, c);
    cmd.hasCorners = true;
    cmd.corners = corners;
    cmd.texture = std::move(texture);
    cmd.uv = uv;
    // Side lengths come from the edges meeting at corner 0, so corners 1 and 3 must be its
    // neighbours. The bounding box would be wrong for a rotated shape: 100 x 20 turned by 45
    // degrees has a box of about 85 x 85, but its radius must still stay within 10.
    const float w = (corners[3] - corners[0]).Magnitude(),
                h = (corners[1] - corners[0]).Magnitude();
    cmd.radius = std::clamp(style.radius, 0.0f, std::min(w, h) * 0.5f);
    cmd.softness = std::max(style.softness, 1.0f);
    cmd.hasBottomColor = style.hasBottomColor;
    cmd.bottomColor = style.bottomColor;
}

void Overlay::DrawRadialQuad(const Corners& corners, engine::Color c, float amount, int origin,
                             bool clockwise, std::shared_ptr<Texture> texture, Rect uv) {
    amount = engine::Mathf::Clamp01(amount);
    if (amount <= 0) return;
    // A full sweep covers the whole quad, so it is recorded as an ordinary one.
    if (amount >= 1) {
        DrawQuad(corners, c, std::move(texture), uv);
        return;
    }
    Rect bounds = BoundsOf(corners);
    if (bounds.width <= 0 || bounds.height <= 0) return;
    OverlayCommand& cmd = Add(OverlayCommand::Type::RadialFill, bounds, c);
    cmd.hasCorners = true;
    cmd.corners = corners;
    cmd.texture = std::move(texture);
    cmd.uv = uv;
    cmd.amount = amount;
    cmd.origin = ((origin % 4) + 4) % 4;
    cmd.clockwise = clockwise;
}

void Overlay::DrawText(std::string_view utf8, engine::Vector2 baseline, float size, engine::Color c,
                       FontStyle style, TextAlign align, int outline) {
    if (utf8.empty() || size <= 0) return;
    // The rect carries only the baseline point, with zero width and height, so it says nothing
    // about the extent of the text.
    OverlayCommand& cmd = Add(OverlayCommand::Type::Text, {baseline.x, baseline.y, 0, 0}, c);
    // Copied because the view may not outlive the call, while the command does.
    cmd.text = std::string(utf8);
    cmd.size = size;
    cmd.style = style;
    cmd.align = align;
    cmd.outline = std::max(outline, 0);
}

engine::Vector2 Overlay::MeasureText(std::string_view utf8, float size, FontStyle style) {
    // Without a font for the style the size is zero.
    Font* f = Font::Get(style);
    return f ? f->Measure(utf8, size) : engine::Vector2{};
}

void Overlay::PushClip(Rect r) {
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.XMax(), o.XMax()), y1 = std::min(r.YMax(), o.YMax());
        // Clips that do not overlap give zero width or height, never a negative one. Inside (0, 0,
        // 100, 100), pushing (80, 50, 60, 20) leaves (80, 50, 20, 20). Even an empty result is
        // pushed, so each PushClip still pairs with one PopClip.
        r = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    clips_.push_back(r);
}

void Overlay::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Overlay::Clear() {
    commands_.clear();
    // Drops clips left on the stack too, so the next commands start unclipped.
    clips_.clear();
}

}  // namespace render
