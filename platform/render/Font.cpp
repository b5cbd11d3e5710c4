/*
 * Loads TrueType faces through stb_truetype and turns text into measurements and glyph images. A
 * face is opened from a file or from memory, and a character it lacks is measured and drawn with a
 * face lent by FontFallback. GetGlyph rounds the size to a bake size, looks in the glyph cache
 * and, on a miss, renders into a shelf-packed atlas that doubles in height until its limit, then
 * is wiped and refilled. The cache, shelf position and atlas version change together, so a Glyph
 * copied out earlier is good only until the next wipe.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/render/FontFallback.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace render {

namespace {
// Starts at 1 and is atomic, so fonts made on different threads still get different ids.
std::atomic<uint64_t> g_nextFontId{1};
constexpr int kMaxAtlasHeight = 4096;
// Distance fields are stored as bytes: the edge at this value, this many steps a pixel.
constexpr unsigned char kSdfEdge = 128;
// Empty pixels left to the right of and below each glyph, so neighbours in the atlas never touch.
constexpr int kPad = 1;
}  // namespace

// After InitFace, `info` holds a pointer into these bytes, so they must neither move nor change
// for as long as the face is used.
struct Font::Impl {
    // The face's bytes: read into `data`, or the font file mapped whole (stb reads only the
    // few tables it needs, so a mapping touches a handful of pages where a read copies them
    // all).
    std::vector<uint8_t> data;
    // Null means the bytes are in `data`. Otherwise this object owns the mapping and releases it
    // in its destructor.
    void* mapped = nullptr;
    size_t mappedSize = 0;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    int unitsPerEm = 2048;
    // Pixels per font unit, with `size` as the height of the em. With 2048 units per em, size 32
    // gives 1/64, so an advance of 1024 units is 16 pixels.
    float Scale(float size) const { return size / static_cast<float>(unitsPerEm); }

    ~Impl() {
        if (mapped) munmap(mapped, mappedSize);
    }
    const uint8_t* Bytes() const {
        return mapped ? static_cast<const uint8_t*>(mapped) : data.data();
    }
    size_t Size() const { return mapped ? mappedSize : data.size(); }

    bool InitFace() {
        // A font file's header takes 12 bytes; anything shorter is turned down before stb looks at
        // it. Index 0 picks the first face when the file is a collection.
        const int offset = Size() >= 12 ? stbtt_GetFontOffsetForIndex(Bytes(), 0) : -1;
        if (offset < 0 || !stbtt_InitFont(&info, Bytes(), offset)) return false;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        // em size: the scale stb reports for mapping one em to one pixel
        float perEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        // Inverts the scale to get the units back: 0.001 gives 1000. Rounding absorbs the float
        // error of the two divisions.
        unitsPerEm = perEm > 0 ? static_cast<int>(std::lround(1.0f / perEm)) : 2048;
        return true;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()), id_(g_nextFontId++) {}
Font::~Font() = default;

Font* Font::Get(FontStyle style) {
    struct Slot {
        bool tried = false;
        std::unique_ptr<Font> font;
    };
    static Slot slots[2];
    Slot& s = slots[style == FontStyle::Bold ? 1 : 0];
    if (!s.tried) {
        // Set before loading, so a font that fails is tried and logged once, and later calls
        // return null at once. The slots are static and keep ownership of the font.
        s.tried = true;
        std::string error;
        s.font = FromFile(style == FontStyle::Bold ? kBoldPath : kRegularPath, &error);
        if (!s.font) engine::Log::Error("Text cannot be drawn: " + error);
    }
    return s.font.get();
}

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file, std::string* error) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0) close(fd);
        if (error) *error = "font file " + file.string() + " could not be opened";
        return nullptr;
    }
    // mmap refuses a length of zero, so an empty file goes straight to the reading path.
    void* mapped = st.st_size > 0 ? mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ,
                                         MAP_PRIVATE, fd, 0)
                                  : MAP_FAILED;
    if (mapped == MAP_FAILED) {
        // Not mappable (an empty file, a pipe): one read of what is there.
        std::vector<uint8_t> data;
        uint8_t chunk[16384];
        ssize_t got = 0;
        while ((got = read(fd, chunk, sizeof chunk)) > 0)
            data.insert(data.end(), chunk, chunk + got);
        close(fd);
        auto font = FromMemory(std::move(data), error);
        if (!font && error) *error = "font file " + file.string() + ": " + *error;
        return font;
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    std::unique_ptr<Font> font(new Font());
    // Handed over before InitFace, which reads through Bytes(); if that fails, destroying the font
    // also unmaps the file.
    font->impl_->mapped = mapped;
    font->impl_->mappedSize = static_cast<size_t>(st.st_size);
    if (!font->impl_->InitFace()) {
        if (error) *error = "font file " + file.string() + ": not a TrueType font";
        return nullptr;
    }
    return font;
}

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, std::string* error) {
    std::unique_ptr<Font> font(new Font());
    font->impl_->data = std::move(data);
    if (!font->impl_->InitFace()) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }
    return font;
}

float Font::Ascent(float size) const {
    return impl_->ascent * impl_->Scale(size);
}
float Font::Descent(float size) const {
    return impl_->descent * impl_->Scale(size);
}
// Descent is normally negative, below the baseline, hence the subtraction. Ascent 1600, descent
// -400 and gap 200 at 1000 units per em and size 10 give 22 pixels.
float Font::LineHeight(float size) const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(size);
}

// Glyph 0 is the face's "missing" glyph, so index 0 means the character isn't covered.
bool Font::HasGlyph(char32_t c) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0;
}

const Font& Font::FaceOf(char32_t c) const {
    // control characters are never drawn, so they never load a fallback face
    if (c < 0x20 || HasGlyph(c)) return *this;
    // With no lender the font itself is used, and its missing glyph stands in for the character.
    const Font* lender = FontFallback::Shared().FaceFor(c);
    return lender ? *lender : *this;
}

float Font::Advance(char32_t c, char32_t next, float size) const {
    const Impl& face = *FaceOf(c).impl_;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(c), &adv, &lsb);
    // kerning pairs belong to one face
    int kern =
        next && &face == impl_.get()
            ? stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(c), static_cast<int>(next))
            : 0;
    // The scale must come from the face that gave the advance, since a lender may have a different
    // number of units per em.
    return (adv + kern) * face.Scale(size);
}

// The width is that of the widest line. Empty text still measures one line high, and a trailing
// newline adds another line.
engine::Vector2 Font::Measure(std::string_view utf8, float size) const {
    std::u32string text = DecodeUtf8(utf8);
    float widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        // Zero turns kerning off, for the last character of a line as well as of the text.
        char32_t next = i + 1 < text.size() && text[i + 1] != U'\n' ? text[i + 1] : 0;
        line += Advance(text[i], next, size);
    }
    widest = std::max(widest, line);
    return {widest, lines * LineHeight(size)};
}

std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a stray continuation byte or an impossible lead.
        // E2 82 AC has length 3 and decodes to U+20AC.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3f);
        }
        // overlong forms, surrogates and values past U+10FFFF are not valid text
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                   (len == 4 && cp < 0x10000) || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff))
            ok = false;
        out.push_back(ok ? cp : U'\uFFFD');
        // Skipping a single byte after an error lets decoding pick up at the next valid lead byte.
        // A text cut off after E2 82 yields two replacement characters.
        i += ok ? len : 1;
    }
    return out;
}

Font::Coverage Font::GlyphCoverage(char32_t c, float size) const {
    const Impl& face = *FaceOf(c).impl_;
    Coverage out;
    const float scale = face.Scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face.info, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
    out.width = std::max(x1 - x0, 0);
    out.height = std::max(y1 - y0, 0);
    if (out.width == 0 || out.height == 0) return out;
    out.left = static_cast<float>(x0);
    // stb counts y downwards from the baseline, so the sign is flipped to make `top` the height
    // above it.
    out.top = static_cast<float>(-y0);
    std::vector<uint8_t> bytes(static_cast<size_t>(out.width) * out.height);
    stbtt_MakeCodepointBitmap(&face.info, bytes.data(), out.width, out.height, out.width, scale,
                              scale, static_cast<int>(c));
    out.coverage.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out.coverage[i] = bytes[i] / 255.0f;
    return out;
}

int Font::BakeSizeFor(float size) {
    // Written as a negation so that NaN also ends up at 1.
    if (!(size > 1)) return 1;
    if (size >= kMaxBakeSize) return kMaxBakeSize;
    // Coarser steps at larger sizes keep the number of baked variants down: 50.7 becomes 50, and
    // 103 becomes 104.
    const int step = size <= 48 ? 1 : size <= 96 ? 2 : 4;
    const int s = static_cast<int>(std::lround(size / step)) * step;
    return std::clamp(s, 1, kMaxBakeSize);
}

Font::DistanceField Font::GlyphDistance(char32_t c, float size, int padding) const {
    const Impl& face = *FaceOf(c).impl_;
    DistanceField out;
    padding = std::max(padding, 1);
    const float scale = face.Scale(size);
    // bytes hold the distance: enough steps a pixel for smooth edges, enough range for the
    // padding
    const float perPixel = std::min(24.0f, 120.0f / static_cast<float>(padding));
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The scale keeps the whole padding above byte 0: with padding 10 it is 12 steps a pixel, so
    // 10 pixels outside is 128 - 120 = 8. The result is null for a shape without an outline, such
    // as a space.
    unsigned char* sdf = stbtt_GetCodepointSDF(&face.info, scale, static_cast<int>(c), padding,
                                               kSdfEdge, perPixel, &w, &h, &xoff, &yoff);
    if (!sdf) return out;
    out.width = w;
    out.height = h;
    out.left = static_cast<float>(xoff);
    out.top = static_cast<float>(-yoff);
    out.distance.resize(static_cast<size_t>(w) * h);
    // Back to pixels, positive inside the shape and negative outside. At 24 steps a pixel, byte
    // 152 is 1 pixel inside.
    for (size_t i = 0; i < out.distance.size(); ++i)
        out.distance[i] = (static_cast<float>(sdf[i]) - kSdfEdge) / perPixel;
    stbtt_FreeSDF(sdf, nullptr);
    return out;
}

// Cache and shelves must be cleared along with the pixels, or cached glyphs would point at places
// now blank or reused.
void Font::ResetAtlas(int height) {
    atlasHeight_ = height;
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++atlasVersion_;
}

// Fills shelves from left to right, each as tall as its tallest glyph. On false nothing is placed,
// though the shelf may have moved and the atlas grown; GetGlyph then resets and tries again.
bool Font::Place(int w, int h, int& x, int& y) {
    if (w + kPad > atlasWidth_) return false;
    if (shelfX_ + w + kPad > atlasWidth_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // A glyph 100 high at shelf 200 needs 301 rows, so an atlas of 256 grows to 512.
    while (shelfY_ + h + kPad > atlasHeight_) {
        if (atlasHeight_ * 2 > kMaxAtlasHeight) return false;
        atlasHeight_ *= 2;  // rows below keep their place: only the height grows
        atlas_.resize(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h + kPad);
    return true;
}

Font::Glyph Font::GetGlyph(char32_t c, float size, int outline) {
    const int bake = BakeSizeFor(size);
    // The clamp comes before the key is built, so requests beyond the limit share one cache entry.
    outline = std::clamp(outline, 0, bake);
    const GlyphKey key{c, bake, outline};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    if (atlas_.empty()) ResetAtlas(256);
    if (outline > 0) {
        // the grown shape, from the distance to the edge
        Glyph g;
        g.bakeSize = bake;
        g.outline = outline;
        // One pixel more than the outline leaves room for the soft edge outside it.
        DistanceField field = GlyphDistance(c, static_cast<float>(bake), outline + 1);
        bool placed =
            field.width > 0 && field.height > 0 && Place(field.width, field.height, g.x, g.y);
        if (!placed && field.width > 0 && field.height > 0) {
            ResetAtlas(256);  // full: start over, as below
            placed = Place(field.width, field.height, g.x, g.y);
        }
        if (placed) {
            g.width = field.width;
            g.height = field.height;
            g.left = field.left;
            g.top = field.top;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    // Adding the outline moves the edge outwards, and the half pixel centres the
                    // ramp on it. With outline 2, a point 2 pixels outside gives 0.5, stored as
                    // 128; at 2.5 pixels it is 0.
                    const float d = field.distance[static_cast<size_t>(y) * g.width + x] + outline;
                    atlas_[static_cast<size_t>(g.y + y) * atlasWidth_ + g.x + x] =
                        static_cast<uint8_t>(std::lround(std::clamp(d + 0.5f, 0.0f, 1.0f) * 255));
                }
            ++atlasVersion_;
        }
        return glyphs_.emplace(key, g).first->second;
    }
    const Impl& face = *FaceOf(c).impl_;
    const float scale = face.Scale(static_cast<float>(bake));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face.info, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.bakeSize = bake;
    g.width = std::max(x1 - x0, 0);
    g.height = std::max(y1 - y0, 0);
    g.left = static_cast<float>(x0);
    g.top = static_cast<float>(-y0);
    if (g.width > 0 && g.height > 0) {
        if (!Place(g.width, g.height, g.x, g.y)) {
            ResetAtlas(256);  // full: start over; glyphs are drawn again as they are needed
            // Too big even for an empty atlas: it is cached with no size, so it isn't tried again
            // on each call.
            if (!Place(g.width, g.height, g.x, g.y)) g.width = g.height = 0;
        }
        if (g.width > 0)
            stbtt_MakeCodepointBitmap(
                &face.info, &atlas_[static_cast<size_t>(g.y) * atlasWidth_ + g.x], g.width,
                g.height, atlasWidth_, scale, scale, static_cast<int>(c));
        ++atlasVersion_;
    }
    // Inserted last because ResetAtlas empties the map. Blank glyphs such as spaces are cached
    // too.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace render
