/*
 * Replays a UI draw list as overlay drawing calls, in the order of its commands, so later elements
 * cover earlier ones. Quads map to one of three overlay calls by their features. Text takes
 * longer: its runs are split into lines of pieces, the pieces are measured, and the block is then
 * placed and painted in passes. Textures and sprite sheets come from caches by name that live as
 * long as the drawer.
 */
#include "app/UiOverlayDrawer.h"

#include <algorithm>
#include <cmath>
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
    // A view into the run's own string, so the draw list must stay unchanged until the text is
    // drawn.
    std::string_view text;
    const render::SpriteSheet::Sprite* sprite = nullptr;
    bool isSprite = false;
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

// A sprite missing from its sheet (or with no sheet) stands in the text as a round mark one
// em wide.
constexpr float kStandInWidth = 1.0f;

engine::Color Faded(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

// Rebuilds the member list, so List() afterwards shows what was drawn last by this overload; the
// other one leaves it alone.
void UiOverlayDrawer::Draw(render::Overlay& overlay) {
    m_List.Build();
    Draw(m_List, overlay);
}

// An index counts within the list of its own kind, so the kind has to be checked before it is
// used.
void UiOverlayDrawer::Draw(const ui::DrawList& list, render::Overlay& overlay) {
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
    if (it == m_Sprites.end()) it = m_Sprites.emplace(name, render::Texture::Load(name)).first;
    return it->second;
}

// The raw pointer stays valid because the map shares ownership and its entries are never erased.
const render::SpriteSheet* UiOverlayDrawer::Sheet(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = m_Sheets.find(name);
    if (it == m_Sheets.end()) it = m_Sheets.emplace(name, render::SpriteSheet::Find(name)).first;
    return it->second.get();
}

// The first match wins: a radial fill is drawn without its radius, softness or bottom colour, and
// a quad with none of these features takes the plain call.
void UiOverlayDrawer::DrawQuad(const ui::DrawList::Quad& q, render::Overlay& overlay) {
    std::shared_ptr<render::Texture> texture = Sprite(q.sprite);
    const render::Rect uv = ToRender(q.uv);
    if (q.radialFill)
        overlay.DrawRadialQuad(q.corners, q.color, q.fillAmount, q.fillOrigin, q.fillClockwise,
                               texture, uv);
    else if (q.radius > 0 || q.softness > 0 || q.hasBottomColor)
        overlay.DrawShape(q.corners, q.color,
                          {q.radius, q.softness, q.hasBottomColor, q.bottomColor}, texture, uv);
    else
        overlay.DrawQuad(q.corners, q.color, texture, uv);
}

void UiOverlayDrawer::DrawText(const ui::DrawList::Text& t, render::Overlay& overlay) {
    const render::SpriteSheet* sheet = Sheet(t.spriteSheet);
    // break the runs into lines at their line breaks
    std::vector<Line> lines(1);
    for (const ui::RichText::Run& run : t.runs) {
        // A run without a size of its own takes the label's.
        const float size = run.size > 0 ? run.size : t.fontSize;
        const render::FontStyle style =
            run.bold ? render::FontStyle::Bold : render::FontStyle::Regular;
        if (run.kind == ui::RichText::Run::Kind::Sprite) {
            Piece p{{}, sheet ? sheet->Get(run.sprite) : nullptr, true, size, run.color, style, 0};
            lines.back().pieces.push_back(p);
            continue;
        }
        std::string_view rest = run.text;
        // Each break opens a new line even when nothing stands between them: "a\n\nb" gives three
        // lines with an empty middle one, and a trailing break leaves an empty last line. Text
        // after the break joins the new line, as do later runs.
        while (true) {
            const size_t br = rest.find('\n');
            const std::string_view part = rest.substr(0, br);
            if (!part.empty())
                lines.back().pieces.push_back({part, nullptr, false, size, run.color, style, 0});
            if (br == std::string_view::npos) break;
            lines.emplace_back();
            rest = rest.substr(br + 1);
        }
    }

    // measure: a line is as tall as its tallest piece
    float blockHeight = 0;
    for (Line& line : lines) {
        // Starting from the label's size gives empty lines a height, and keeps a line of only
        // smaller text from shrinking.
        float size = t.fontSize;
        for (Piece& p : line.pieces) {
            if (p.isSprite)
                p.width =
                    p.sprite ? p.size * p.sprite->scale * p.sprite->aspect : p.size * kStandInWidth;
            else
                p.width = render::Overlay::MeasureText(p.text, p.size, p.style).x;
            line.width += p.width;
            size = std::max(size, p.size);
        }
        // The regular font sets the metrics for bold pieces too, so a change of style does not
        // move the baseline. Without a font, size 20 gives an ascent of 16 and a height of 24.
        const render::Font* font = render::Font::Get(render::FontStyle::Regular);
        line.ascent = font ? font->Ascent(size) : size * 0.8f;
        line.height = font ? font->LineHeight(size) : size * 1.2f;
        blockHeight += line.height;
    }

    // place the block in the rect by the alignment, each line on its own; the shadow, the
    // outline and the text itself in three passes, so that no glyph's outline covers its
    // neighbour
    const engine::Vector2 align = ui::AlignmentFraction(t.alignment);
    const ui::Rect& r = t.bounds;
    // A positive width never rounds away to nothing: 0.3 becomes 1, and 2.6 becomes 3.
    const int outline =
        t.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineWidth))) : 0;
    enum class Pass { Shadow, Outline, Fill };
    for (Pass pass : {Pass::Shadow, Pass::Outline, Pass::Fill}) {
        if (pass == Pass::Shadow && !t.hasShadow) continue;
        if (pass == Pass::Outline && outline == 0) continue;
        const engine::Vector2 shift = pass == Pass::Shadow ? t.shadowOffset : engine::Vector2{};
        // The y axis points up, so this is the upper edge of the block and lines go down from it.
        // With r.y 0, a height of 100 and a block of 40, align.y 1 gives 100 (top), 0.5 gives 70
        // (centred) and 0 gives 40 (bottom).
        float lineTop = r.y + align.y * r.height + (1.0f - align.y) * blockHeight;
        for (const Line& line : lines) {
            const float baseline = lineTop - line.ascent + shift.y;
            // Each line is aligned by its own width: 120 in a rect of 200 at 0.5 starts 40 from
            // the left. A line wider than the rect is not clipped or wrapped and sticks out on
            // both sides when centred.
            float x = r.x + align.x * (r.width - line.width) + shift.x;
            for (const Piece& p : line.pieces) {
                // a piece's own alpha scales its shadow and outline
                const float alpha = p.color.a;
                const engine::Color color = pass == Pass::Shadow    ? Faded(t.shadowColor, alpha)
                                            : pass == Pass::Outline ? Faded(t.outlineColor, alpha)
                                                                    : p.color;
                if (p.isSprite) {
                    // sprites bring their own outline and shadow: only the fill pass draws them
                    if (pass != Pass::Fill) {
                        // The pen still moves on, or the shadow and outline of the text after the
                        // sprite would be out of step with its fill.
                        x += p.width;
                        continue;
                    }
                    if (p.sprite) {
                        // The sprite's baseline is a fraction of its drawn height: at size 20 and
                        // scale 1.5 the height is 30, and a baseline of 0.2 puts its lower edge 6
                        // below the text's. A non-null sprite came from the sheet, so the sheet is
                        // not null here.
                        const float h = p.size * p.sprite->scale;
                        const float y = baseline - p.sprite->baseline * h;
                        overlay.DrawRect({x, y, p.width, h}, color, sheet->GetTexture(),
                                         p.sprite->uv);
                    } else {
                        // The radius is half the side, which makes a circle. At size 20 it is 16
                        // across, centred in its width of 20 and reaching 2 below the baseline.
                        const float d = p.size * 0.8f;
                        overlay.DrawRoundedRect(
                            {x + (p.width - d) * 0.5f, baseline - p.size * 0.1f, d, d}, d * 0.5f,
                            color);
                    }
                } else {
                    // The shadow pass gets the outline width as well, so the shadow matches the
                    // outlined shape and not just the bare glyphs.
                    overlay.DrawText(p.text, {x, baseline}, p.size, color, p.style,
                                     render::TextAlign::Left, pass == Pass::Fill ? 0 : outline);
                }
                x += p.width;
            }
            lineTop -= line.height;
        }
    }
}

}  // namespace tavrik
