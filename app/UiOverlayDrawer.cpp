/*
 * Turns the UI's draw list into overlay calls. Commands are replayed in list order, each pointing
 * by index into the list's quads or texts. Quads fetch their sprite through a cache by name. Texts
 * are laid out in three passes: runs are split into lines, lines are measured, and the block is
 * placed in its rect with y pointing up.
 */
#include "app/UiOverlayDrawer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace tavrik {

namespace {

render::Rect ToRender(const ui::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// One piece of a laid-out line: a stretch of text in one style, or an inline sprite.
struct Piece {
    // Views the run's text without copying, so the draw list must stay unchanged while the layout
    // is in use.
    std::string_view text;
    bool sprite = false;
    float size = 0;
    engine::Color color;
    render::FontStyle style = render::FontStyle::Regular;
    float width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float ascent = 0;
    float height = 0;
};

// Sprites stand in the text as a round mark one em wide.
constexpr float kSpriteWidth = 1.0f;

}  // namespace

void UiOverlayDrawer::Draw(render::Overlay& overlay) {
    m_List.Build();
    Draw(m_List, overlay);
}

void UiOverlayDrawer::Draw(const ui::DrawList& list, render::Overlay& overlay) {
    // Keep this order: later commands are issued after earlier ones, so it carries the stacking of
    // the UI.
    for (const ui::DrawList::Command& c : list.Commands()) {
        if (c.kind == ui::DrawList::Command::Kind::Quad)
            DrawQuad(list.Quads()[c.index], overlay);
        else
            DrawText(list.Texts()[c.index], overlay);
    }
}

std::shared_ptr<render::Texture> UiOverlayDrawer::Sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = m_Sprites.find(name);
    // Whatever Load returns is stored, null included, so a name is loaded once and not again each
    // frame.
    if (it == m_Sprites.end()) it = m_Sprites.emplace(name, render::Texture::Load(name)).first;
    return it->second;
}

void UiOverlayDrawer::DrawQuad(const ui::DrawList::Quad& q, render::Overlay& overlay) {
    std::shared_ptr<render::Texture> texture = Sprite(q.sprite);
    const render::Rect uv = ToRender(q.uv);
    if (q.radialFill)
        overlay.DrawRadialQuad(q.corners, q.color, q.fillAmount, q.fillOrigin, q.fillClockwise,
                               texture, uv);
    else
        overlay.DrawQuad(q.corners, q.color, texture, uv);
}

void UiOverlayDrawer::DrawText(const ui::DrawList::Text& t, render::Overlay& overlay) {
    // break the runs into lines at their line breaks
    std::vector<Line> lines(1);
    for (const ui::RichText::Run& run : t.runs) {
        // A run without a size of its own takes the label's.
        const float size = run.size > 0 ? run.size : t.fontSize;
        const render::FontStyle style =
            run.bold ? render::FontStyle::Bold : render::FontStyle::Regular;
        if (run.kind == ui::RichText::Run::Kind::Sprite) {
            lines.back().pieces.push_back({{}, true, size, run.color, style, 0});
            continue;
        }
        std::string_view rest = run.text;
        while (true) {
            // "a\n\nb" gives three lines, the middle one without pieces. Runs don't start a line
            // themselves, so the next run continues the last one.
            const size_t br = rest.find('\n');
            const std::string_view part = rest.substr(0, br);
            if (!part.empty())
                lines.back().pieces.push_back({part, false, size, run.color, style, 0});
            if (br == std::string_view::npos) break;
            lines.emplace_back();
            rest = rest.substr(br + 1);
        }
    }

    // measure: a line is as tall as its tallest piece
    float blockHeight = 0;
    for (Line& line : lines) {
        float size = t.fontSize;
        for (Piece& p : line.pieces) {
            p.width = p.sprite ? p.size * kSpriteWidth
                               : render::Overlay::MeasureText(p.text, p.size, p.style).x;
            line.width += p.width;
            size = std::max(size, p.size);
        }
        // Regular metrics serve bold pieces as well, so mixed styles share one baseline. Without a
        // font, size 20 falls back to an ascent of 16 and a height of 24.
        const render::Font* font = render::Font::Get(render::FontStyle::Regular);
        line.ascent = font ? font->Ascent(size) : size * 0.8f;
        line.height = font ? font->LineHeight(size) : size * 1.2f;
        blockHeight += line.height;
    }

    // place the block in the rect by the alignment, each line on its own
    const engine::Vector2 align = ui::AlignmentFraction(t.alignment);
    const ui::Rect& r = t.bounds;
    // For a rect from 0 to 100 and a block 40 high, the top is at 100 for align.y 1, at 40 for 0,
    // and at 70 for 0.5, leaving 30 free on both sides. A taller block runs over the rect.
    float lineTop = r.y + align.y * r.height + (1.0f - align.y) * blockHeight;
    for (const Line& line : lines) {
        const float baseline = lineTop - line.ascent;
        // In a rect 200 wide, a line of 80 is shifted by 0, 60 or 120 for left, centre or right.
        float x = r.x + align.x * (r.width - line.width);
        for (const Piece& p : line.pieces) {
            if (p.sprite) {
                // At size 20 the mark is 16 across, inset by 2 on each side and reaching 2 below
                // the baseline. A corner radius of half the side makes it a circle.
                const float d = p.size * 0.8f;
                overlay.DrawRoundedRect({x + (p.width - d) * 0.5f, baseline - p.size * 0.1f, d, d},
                                        d * 0.5f, p.color);
            } else {
                overlay.DrawText(p.text, {x, baseline}, p.size, p.color, p.style,
                                 render::TextAlign::Left);
            }
            x += p.width;
        }
        lineTop -= line.height;
    }
}

}  // namespace tavrik
