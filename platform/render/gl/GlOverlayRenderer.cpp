/*
 * Draws a list of 2D overlay commands as batches of textured triangles. Draw sets the GL state and
 * walks the commands in order; each becomes quads appended to vertices_, and Begin flushes the
 * pending ones whenever the texture or clip changes, which keeps the painting order intact. The
 * shape kind and its parameters travel in each vertex, so different shapes can share a draw call.
 * Text is laid out apart from the batch, because its texture coordinates can be scaled only once
 * the atlas size is settled. Init must succeed before Draw.
 */
#include "platform/render/gl/GlOverlayRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Font.h"
#include "platform/render/gl/GlShaderSources.h"

namespace render {

namespace {
// Shape kinds, stored as floats because they are passed as a vertex attribute. They decide what p1
// to p3 hold: nothing for the first two, half width, half height and radius for kRounded, and
// amount, origin and direction for kRadial.
constexpr float kTextured = 0, kText = 1, kRounded = 2, kRadial = 3;
}

// Builds the program before creating any GL object, so a failure leaves nothing to release. Needs
// a current GL context.
bool GlOverlayRenderer::Init(std::string* error) {
    program_ =
        GlProgram::Build(GlShaderSources::kOverlayVertex, GlShaderSources::kOverlayFragment, error);
    if (!program_) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    // With a buffer bound to GL_ARRAY_BUFFER, the last argument is a byte offset into it, hence
    // the cast. The vertex array records that buffer for each attribute.
    auto attr = [&](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attr(0, 2, offsetof(Vertex, x));
    attr(1, 2, offsetof(Vertex, u));
    attr(2, 4, offsetof(Vertex, r));
    attr(3, 2, offsetof(Vertex, lx));
    // Four floats starting at mode, so mode, p1, p2 and p3 must stay adjacent and in this order in
    // Vertex.
    attr(4, 4, offsetof(Vertex, mode));
    attr(5, 1, offsetof(Vertex, soft));
    glBindVertexArray(0);
    return true;
}

GlOverlayRenderer::~GlOverlayRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Must be called before appending vertices for a command: pending vertices belong to the old key
// and have to be drawn with it before the key is replaced.
void GlOverlayRenderer::Begin(const BatchKey& key) {
    if (!(key == key_)) {
        Flush();
        key_ = key;
    }
}

// Draws the pending vertices with key_ and empties the list. It relies on the program, vertex
// array, buffer and blending that Draw has set up.
void GlOverlayRenderer::Flush() {
    if (vertices_.empty()) return;
    if (key_.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(key_.clip.x)),
                  static_cast<GLint>(std::floor(key_.clip.y)),
                  static_cast<GLsizei>(std::ceil(key_.clip.width)),
                  static_cast<GLsizei>(std::ceil(key_.clip.height)));
    } else {
        // Scissoring is persistent GL state, so an unclipped batch must switch off what an earlier
        // clipped one turned on.
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, key_.texture);
    // The array buffer binding is not part of the vertex array, which is why Draw binds vbo_ as
    // well; this call writes to whatever is bound.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void GlOverlayRenderer::Quad(Rect r, Rect uv, engine::Color c, float mode, float p1, float p2,
                             float p3) {
    Quad({engine::Vector2{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}}, uv, c,
         mode, p1, p2, p3);
}

// Corners run bottom left, top left, top right, bottom right, with y pointing up. They need not be
// axis-aligned, so the size is measured along the edges. A 100 by 40 quad gets lx from -50 to 50
// and ly from -20 to 20, however it is rotated.
void GlOverlayRenderer::Quad(const Overlay::Corners& k, Rect uv, engine::Color c, float mode,
                             float p1, float p2, float p3, const engine::Color* bottom,
                             float soft) {
    // the quad's own frame: half its width and height, for rounded corners and radial fills
    const float hw = (k[3] - k[0]).Magnitude() * 0.5f, hh = (k[1] - k[0]).Magnitude() * 0.5f;
    auto v = [&](int corner, float fx, float fy) {
        Vertex out{};
        out.x = k[corner].x;
        out.y = k[corner].y;
        out.u = uv.x + uv.width * fx;
        out.v = uv.y + uv.height * fy;
        // fy is 0 at the two bottom corners only, so a bottom colour gives a vertical gradient
        // through interpolation.
        const engine::Color& col = bottom && fy == 0 ? *bottom : c;
        out.r = col.r, out.g = col.g, out.b = col.b, out.a = col.a;
        out.soft = soft;
        out.lx = (fx * 2 - 1) * hw;
        out.ly = (fy * 2 - 1) * hh;
        out.mode = mode, out.p1 = p1, out.p2 = p2, out.p3 = p3;
        return out;
    };
    Vertex bl = v(0, 0, 0), tl = v(1, 0, 1), tr = v(2, 1, 1), br = v(3, 1, 0);
    // Two triangles sharing the bl to tr diagonal, written out as six vertices since no index
    // buffer is used.
    vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
}

// Appends one quad per visible glyph to vertices_, leaving u and v in atlas pixels for Draw to
// scale. rect.x is the anchor that alignment works from and rect.y the baseline of the first line;
// the width of rect is not used.
void GlOverlayRenderer::Text(const OverlayCommand& cmd) {
    Font* font = Font::Get(cmd.style);
    if (!font) return;
    const std::u32string text = Font::DecodeUtf8(cmd.text);
    const float lineHeight = font->LineHeight(cmd.size);
    size_t start = 0;
    float baseline = cmd.rect.y;
    // The <= lets an empty last line through. For "a\n" start goes 0, 2, 3: the second round finds
    // no characters and the third ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        float width = 0;
        for (size_t i = start; i < end; ++i)
            width += font->Advance(text[i], i + 1 < end ? text[i + 1] : 0, cmd.size);
        // The line is measured before it is placed, as centring and right alignment need its full
        // width: 80 wide and centred at 200, it starts at 160.
        float pen = cmd.rect.x;
        if (cmd.align == TextAlign::Center) pen -= width * 0.5f;
        if (cmd.align == TextAlign::Right) pen -= width;
        for (size_t i = start; i < end; ++i) {
            const int bake = Font::BakeSizeFor(cmd.size);
            // Converts the outline from drawn size to bake size, with at least one pixel so a thin
            // one survives. An outline of 2 at size 20 with a bake size of 40 becomes 4.
            const int outline =
                cmd.outline > 0
                    ? std::max(1, static_cast<int>(std::lround(cmd.outline * bake / cmd.size)))
                    : 0;
            Font::Glyph g = font->GetGlyph(text[i], cmd.size, outline);
            if (g.width > 0 && g.height > 0) {
                // Scales baked pixels to the requested size. With k 0.5, top 12 and height 16, the
                // quad's bottom lies 2 units under the baseline.
                const float k = cmd.size / static_cast<float>(g.bakeSize);
                Rect quad{pen + g.left * k, baseline + (g.top - g.height) * k, g.width * k,
                          g.height * k};
                // in atlas pixels (the atlas may still grow while laying out); atlas rows run
                // top-down, so the glyph's bottom edge has the larger v
                Rect uv{static_cast<float>(g.x), static_cast<float>(g.y + g.height),
                        static_cast<float>(g.width), -static_cast<float>(g.height)};
                Quad(quad, uv, cmd.color, kText, 0, 0, 0);
            }
            // Advances even when the glyph has no pixels, so blanks still take up room. The
            // arguments match the measuring loop, which keeps alignment exact.
            pen += font->Advance(text[i], i + 1 < end ? text[i + 1] : 0, cmd.size);
        }
        baseline -= lineHeight;
        start = end + 1;
    }
}

// An empty overlay returns before touching GL state. Otherwise depth testing and culling are left
// off and blending on, so later 3D drawing must set its own.
void GlOverlayRenderer::Draw(const Overlay& overlay, int width, int height,
                             GlTextureCache& textures) {
    if (overlay.Commands().empty()) return;
    textures_ = &textures;
    width_ = width;
    height_ = height;
    program_->Use();
    glUniform2f(program_->Uniform("uScreen"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(program_->Uniform("uTexture"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up: 0.5 over an opaque 1 stays 1,
    // where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint white = textures.Get(*Texture::White());
    // Safe to reset without a flush, since the previous Draw ended with one and left no vertices
    // pending.
    key_ = BatchKey{};
    for (const OverlayCommand& cmd : overlay.Commands()) {
        BatchKey key;
        key.clipped = cmd.clipped;
        key.clip = cmd.clip;
        if (cmd.type == OverlayCommand::Type::Text) {
            Font* font = Font::Get(cmd.style);
            if (!font) continue;
            // lay the glyphs out first: new glyphs may change the atlas
            std::vector<Vertex> saved;
            // Sets the pending batch aside so that Text fills an empty list. Only the new glyphs
            // then get their coordinates scaled, and Begin can still flush the older vertices
            // under their own key.
            saved.swap(vertices_);
            Text(cmd);
            std::vector<Vertex> glyphs;
            glyphs.swap(vertices_);
            vertices_.swap(saved);
            const float aw = static_cast<float>(font->AtlasWidth());
            const float ah = static_cast<float>(std::max(font->AtlasHeight(), 1));
            for (Vertex& v : glyphs) {
                v.u /= aw;
                v.v /= ah;
            }
            key.texture = textures.GetAtlas(*font);
            Begin(key);
            vertices_.insert(vertices_.end(), glyphs.begin(), glyphs.end());
            continue;
        }
        // Untextured shapes sample the white texture, so they keep their plain colour and can
        // share a batch with each other.
        key.texture = cmd.texture ? textures.Get(*cmd.texture) : white;
        Begin(key);
        const Rect& r = cmd.rect;
        switch (cmd.type) {
            case OverlayCommand::Type::Rect:
                if (cmd.hasCorners)
                    Quad(cmd.corners, cmd.uv, cmd.color, kTextured, 0, 0, 0);
                else
                    Quad(r, cmd.uv, cmd.color, kTextured, 0, 0, 0);
                break;
            case OverlayCommand::Type::RoundedRect: {
                const Overlay::Corners k = cmd.hasCorners
                                               ? cmd.corners
                                               : Overlay::Corners{engine::Vector2{r.x, r.y},
                                                                  {r.x, r.YMax()},
                                                                  {r.XMax(), r.YMax()},
                                                                  {r.XMax(), r.y}};
                const float hw = (k[3] - k[0]).Magnitude() * 0.5f;
                const float hh = (k[1] - k[0]).Magnitude() * 0.5f;
                // The half sizes are the same at all four vertices, while lx and ly vary across
                // the quad, so a fragment can compare its position with the edges. Softness is
                // raised to at least 1.
                Quad(k, cmd.uv, cmd.color, kRounded, hw, hh, cmd.radius,
                     cmd.hasBottomColor ? &cmd.bottomColor : nullptr, std::max(cmd.softness, 1.0f));
                break;
            }
            // Passes the amount, the origin as a float, and the direction as 1 for clockwise or -1
            // for counterclockwise.
            case OverlayCommand::Type::RadialFill:
                if (cmd.hasCorners)
                    Quad(cmd.corners, cmd.uv, cmd.color, kRadial, cmd.amount,
                         static_cast<float>(cmd.origin), cmd.clockwise ? 1.0f : -1.0f);
                else
                    Quad(r, cmd.uv, cmd.color, kRadial, cmd.amount, static_cast<float>(cmd.origin),
                         cmd.clockwise ? 1.0f : -1.0f);
                break;
            // Not reached, because text commands leave through the continue above.
            case OverlayCommand::Type::Text:
                break;
        }
    }
    // Begin draws a batch only when the key changes, so the last one is still pending here.
    Flush();
    // Keeps the last clip rectangle from cutting off later draws and clears, which scissoring also
    // affects.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace render
