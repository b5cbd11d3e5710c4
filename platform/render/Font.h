#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/Vector2.h"

namespace render {

enum class FontStyle { Regular, Bold };

// A TrueType font (stb_truetype): metrics for laying out text at any pixel size and, for the
// window backend, a glyph atlas filled on demand. Sizes are em sizes in pixels, as font sizes
// usually are. Text is UTF-8; bytes that are not valid UTF-8 read as U+FFFD. A character the
// face has no glyph for is measured and drawn with the glyph a fallback face lends
// (FontFallback), so Japanese text shows in a font that has none.
class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The shared regular or bold face, loaded on first use; none (with one error line) when
    // the font file is missing, in which case text is simply not drawn.
    static Font* Get(FontStyle style);
    static std::unique_ptr<Font> FromFile(const std::filesystem::path& file,
                                          std::string* error = nullptr);
    static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> data,
                                            std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Ascent(float size) const;   // above the baseline, positive
    float Descent(float size) const;  // below the baseline, negative
    float LineHeight(float size) const;
    // Pen advance from `c` to `next` (kerning included; next = 0 at the end of a line).
    float Advance(char32_t c, char32_t next, float size) const;
    // Width of the widest line and the height of all lines.
    engine::Vector2 Measure(std::string_view utf8, float size) const;
    static std::u32string DecodeUtf8(std::string_view utf8);
    // The face has a glyph of its own for `c` (borrowed ones do not count).
    bool HasGlyph(char32_t c) const;

    // --- glyph atlas (one channel of coverage, row 0 at the top) ---------------------------
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // in the atlas
        float left = 0, top = 0;  // from the pen on the baseline to the bitmap's top-left, px, y up
        int bakeSize = 0;         // pixel size it was drawn at
        int outline = 0;          // pixels the shape was grown by (an outline glyph)
    };
    // Glyphs are drawn at the pixel size they are shown at, so text is as sharp on a large
    // screen as on a small one: exactly up to 48 px, to 2 px up to 96, to 4 px up to
    // kMaxBakeSize, and larger text is scaled up from that. (Text that grows in an animation
    // thus draws a glyph at a few sizes, not at every frame's.)
    static constexpr int kMaxBakeSize = 192;
    static int BakeSizeFor(float size);
    // The glyph at a size; with `outline` (pixels at that size) its shape grown by that much,
    // to draw under the glyph as its outline.
    Glyph GetGlyph(char32_t c, float size, int outline = 0);

    // --- distance fields, for pictures made at start-up -----------------------------------
    // The signed distance to the glyph's edge in pixels (positive inside) over its box grown
    // by `padding` pixels each way; row 0 at the top. Empty for a glyph without a shape.
    struct DistanceField {
        int width = 0, height = 0;
        float left = 0, top = 0;  // from the pen on the baseline to the top-left, px, y up
        std::vector<float> distance;
    };
    DistanceField GlyphDistance(char32_t c, float size, int padding) const;
    // The glyph's coverage (0..1, row 0 at the top) at a size: much quicker to make than a
    // distance field, for pictures that grow their outlines themselves.
    struct Coverage {
        int width = 0, height = 0;
        float left = 0, top = 0;  // as for distance fields
        std::vector<float> coverage;
    };
    Coverage GlyphCoverage(char32_t c, float size) const;
    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    unsigned AtlasVersion() const { return atlasVersion_; }  // rises when pixels change
    uint64_t Id() const { return id_; }

private:
    struct Impl;
    Font();
    // The face whose glyph draws `c`: this one, or the fallback face that lends it.
    const Font& FaceOf(char32_t c) const;
    bool Place(int w, int h, int& x, int& y);
    void ResetAtlas(int height);

    std::unique_ptr<Impl> impl_;
    uint64_t id_;
    struct GlyphKey {
        char32_t c;
        int size;
        int outline;
        bool operator<(const GlyphKey& o) const {
            return std::tie(c, size, outline) < std::tie(o.c, o.size, o.outline);
        }
    };
    std::map<GlyphKey, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    int atlasWidth_ = 2048;
    int atlasHeight_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned atlasVersion_ = 1;
};

}  // namespace render
