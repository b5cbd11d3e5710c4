/*
 * Checks image files, font measuring and glyph baking, and the command list an overlay records, by
 * reading back pixels, atlas bytes and commands and comparing them with values worked out by hand.
 * Image tests write real PNG files under the temp folder and remove them afterwards. Tests on the
 * FontTest fixture get their font in SetUp and are skipped when it isn't installed. Overlay tests
 * draw nothing to a screen: they make draw calls, then look at which commands were kept, in what
 * order, and how their rectangles, clips and radii were adjusted.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/Overlay.h"

using namespace render;
using engine::Color;

namespace {

namespace fs = std::filesystem;

TEST(ImageTest, PngKeepsPixelsWithTheOriginBottomLeft) {
    Image img(3, 2, Color::Black());
    img.SetPixel(0, 0, {1, 0, 0, 1});     // bottom-left
    // No PNG sample depth holds 0.5 exactly (255 * 0.5 is 127.5), so the whole-buffer comparison
    // below is against what SetPixel stored, not against this literal.
    img.SetPixel(2, 1, {0, 0, 1, 0.5f});  // top-right
    // The process id keeps test runs at the same time out of each other's folder. The "nested"
    // level doesn't exist yet, so WritePng has to create the missing folders itself.
    fs::path file = fs::temp_directory_path() / ("tavrik_render_png_" + std::to_string(getpid())) /
                    "nested" / "shot.png";
    // Two parents up is the per-process folder. Clearing it first means a leftover from an earlier
    // process with the same id can't stand in for the file or its folders.
    fs::remove_all(file.parent_path().parent_path());
    std::string error;
    ASSERT_TRUE(img.WritePng(file, &error)) << error;
    auto back = Image::LoadPng(file, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(back->Pixels(), img.Pixels());
    EXPECT_EQ(back->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(back->GetPixel(5, 5), Color::Clear()) << "outside reads clear";
    fs::remove_all(file.parent_path().parent_path());
}

TEST(ImageTest, WriteAndReadFailuresSayWhy) {
    std::string error;
    EXPECT_FALSE(Image().WritePng(fs::temp_directory_path() / "empty.png", &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    // The kernel provides /proc and lets nobody create folders there, so this write fails even
    // when the tests run as root.
    EXPECT_FALSE(Image(2, 2).WritePng("/proc/no/such/place/x.png", &error));
    EXPECT_NE(error.find("/proc/no/such/place/x.png"), std::string::npos);
    EXPECT_FALSE(Image::LoadPng("/nonexistent.png", &error));
    EXPECT_NE(error.find("/nonexistent.png"), std::string::npos);
}

class FontTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, which is why the bodies use the font
    // without a null check.
    void SetUp() override {
        font = Font::Get(FontStyle::Regular);
        if (!font) GTEST_SKIP() << "DejaVu fonts are not installed (fonts-dejavu-core)";
    }
    Font* font = nullptr;
};

TEST_F(FontTest, MeasuresLinesAtAnySize) {
    const float line = font->LineHeight(20);
    EXPECT_GT(line, 20.0f);
    EXPECT_GT(font->Ascent(20), 0.0f);
    // Descent is signed: it is measured up from the baseline, so the part below comes out
    // negative.
    EXPECT_LT(font->Descent(20), 0.0f);
    auto one = font->Measure("WAVE", 20);
    EXPECT_GT(font->Measure("WAVE 2", 20).x, one.x);
    // Doubling the size doubles the width almost exactly, so measured text scales smoothly and
    // isn't rounded to whole pixels per glyph.
    EXPECT_NEAR(font->Measure("WAVE", 40).x, one.x * 2, 0.01f);
    auto two = font->Measure("WAVE\nW", 20);
    EXPECT_FLOAT_EQ(two.x, one.x) << "the widest line";
    // Height counts lines, not ink: one newline makes two lines, so the result is twice
    // LineHeight.
    EXPECT_FLOAT_EQ(two.y, 2 * line);
    // The second argument is the character that follows, and 0 stands for none, which gives the
    // advance without kerning.
    EXPECT_LT(font->Advance('A', 'V', 40), font->Advance('A', 0, 40))
        << "kerning pulls AV together";
    EXPECT_GT(Font::Get(FontStyle::Bold)->Measure("WAVE", 20).x, one.x);
}

TEST_F(FontTest, GlyphsAreDrawnIntoTheAtlasOnce) {
    Font::Glyph a = font->GetGlyph('A', 30);
    EXPECT_EQ(a.bakeSize, 30) << "drawn at the size it is shown at";
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.top, 0);
    // Read after the first GetGlyph, because drawing a new glyph may itself change the version.
    const unsigned version = font->AtlasVersion();
    // 30.3 rounds to the bake size 30, so this request must find the glyph already drawn: same
    // place, unchanged version.
    Font::Glyph again = font->GetGlyph('A', 30.3f);
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(again.y, a.y);
    EXPECT_EQ(font->AtlasVersion(), version);
    int covered = 0;
    // The atlas holds one coverage byte per pixel in rows of AtlasWidth. Each comparison adds 0 or
    // 1, so the sum is the number of pixels more than half covered.
    for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x)
            covered += font->AtlasPixels()[y * font->AtlasWidth() + x] > 128;
    EXPECT_GT(covered, 20);
    EXPECT_EQ(font->GetGlyph(' ', 30).width, 0) << "a space has no pixels";
    // 'A' to 'z' is 58 characters, so two sizes ask for 116 large glyphs, more than the atlas can
    // take without growing in height.
    for (char32_t c = U'A'; c <= U'z'; ++c)
        for (float size : {128.0f, 192.0f})
            font->GetGlyph(c, size);  // fills and grows the atlas
    EXPECT_GT(font->AtlasHeight(), 256);
}

TEST(FontBakeTest, SizesAreExactWhereTheEyeSeesTheDifference) {
    struct Case {
        float size;
        int bake;
    };
    // Small sizes go to the nearest whole number and larger ones to coarser steps: 49 becomes 50,
    // 97 becomes 96, 130 becomes 132. Zero and negative sizes give 1, and sizes above 192 are held
    // at 192.
    const Case cases[] = {{0, 1},   {-3, 1},    {11.4f, 11}, {47.6f, 48}, {49, 50},   {95, 96},
                          {97, 96}, {130, 132}, {191, 192},  {250, 192},  {1e9f, 192}};
    for (const Case& c : cases)
        EXPECT_EQ(Font::BakeSizeFor(c.size), c.bake) << c.size;
}

TEST_F(FontTest, OutlineGlyphsAreTheGlyphGrown) {
    const Font::Glyph plain = font->GetGlyph('O', 40);
    const Font::Glyph outlined = font->GetGlyph('O', 40, 3);
    EXPECT_EQ(outlined.outline, 3);
    // Packs x and y into one number so a single comparison covers both. It tells places apart as
    // long as x stays below 10000.
    EXPECT_NE(outlined.x + outlined.y * 10000, plain.x + plain.y * 10000) << "its own place";
    // grown by about three pixels each way
    EXPECT_NEAR(outlined.width, plain.width + 6, 3);
    // An outline of 3 moves the left edge 3 pixels left and the top 3 pixels up, and so adds 6 to
    // the width. The tolerances leave room for rounding to whole pixels.
    EXPECT_NEAR(outlined.left, plain.left - 3, 2);
    EXPECT_NEAR(outlined.top, plain.top + 3, 2);
    // the ring of the O is covered where the plain glyph has its hole's edge
    auto at = [&](const Font::Glyph& g, int x, int y) {
        return font->AtlasPixels()[static_cast<size_t>(g.y + y) * font->AtlasWidth() + g.x + x];
    };
    // Rows count down from the top of the glyph's box, so row 2 lies inside the 3 pixel outline,
    // above the plain letter.
    EXPECT_GT(at(outlined, outlined.width / 2, 2), 200) << "above the O's top";
    EXPECT_EQ(at(outlined, 0, 0), 0) << "the box's corner stays clear";
}

TEST_F(FontTest, DistanceFieldsArePositiveInside) {
    Font::DistanceField f = font->GlyphDistance('I', 64, 4);
    // These stop the test before the reads below if the field is too small, since indexing an
    // empty vector would be undefined.
    ASSERT_GT(f.width, 8);
    ASSERT_GT(f.height, 8);
    auto d = [&](int x, int y) { return f.distance[static_cast<size_t>(y) * f.width + x]; };
    EXPECT_GT(d(f.width / 2, f.height / 2), 1.0f) << "the middle of the bar";
    EXPECT_LT(d(0, f.height / 2), -2.0f) << "the padding beside it";
    EXPECT_TRUE(font->GlyphDistance(' ', 64, 4).distance.empty()) << "a space has no shape";
}

TEST(FontUtf8Test, DecodesTextAndReplacesBrokenBytes) {
    // One character of each UTF-8 length, from one byte to four.
    EXPECT_EQ(Font::DecodeUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
              U"a\u00e9\u20ac\U0001F600");
    // The literal is split because a hex escape takes every hex digit after it: written in one
    // piece, the b would become part of the escape.
    EXPECT_EQ(Font::DecodeUtf8("\xff"
                               "b"),
              U"\uFFFDb");
    // Each byte that can't be decoded gives its own U+FFFD, so two stray bytes give two marks and
    // the three-byte surrogate below gives three.
    EXPECT_EQ(Font::DecodeUtf8("\xe2\x82"), U"\uFFFD\uFFFD") << "cut short";
    // These bytes would decode to 0x2F, a slash, which has a one-byte form; longer spellings are
    // refused so that a character has only one encoding.
    EXPECT_EQ(Font::DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD") << "overlong";
    EXPECT_EQ(Font::DecodeUtf8("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD") << "surrogate";
}

TEST(FontFileTest, NotAFontIsAClearError) {
    std::string error;
    EXPECT_EQ(Font::FromMemory({1, 2, 3}, &error), nullptr);
    EXPECT_NE(error.find("TrueType"), std::string::npos);
    EXPECT_EQ(Font::FromFile("/nonexistent.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent.ttf"), std::string::npos);

    // files of other things, an empty one and a folder among them, whether mapped or read
    const auto dir = std::filesystem::temp_directory_path() / "tavrik_font_file_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // FromFile opens it.
    std::ofstream(dir / "text.ttf") << "not a font, but long enough to look at";
    std::ofstream(dir / "empty.ttf");
    for (const char* name : {"text.ttf", "empty.ttf", ""}) {
        // Without this, the message from the previous name could satisfy the check for this one.
        error.clear();
        EXPECT_EQ(Font::FromFile(dir / name, &error), nullptr) << name;
        EXPECT_NE(error.find("TrueType"), std::string::npos) << name << ": " << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(FontFileTest, AMappedFaceMeasuresAsAReadOne) {
    auto mapped = Font::FromFile(Font::kRegularPath);
    ASSERT_TRUE(mapped);
    std::ifstream in(Font::kRegularPath, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto read = Font::FromMemory(std::move(bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(mapped->Measure("Level 12: AVA", 37).x, read->Measure("Level 12: AVA", 37).x);
    EXPECT_EQ(mapped->LineHeight(20), read->LineHeight(20));
    EXPECT_EQ(mapped->GetGlyph(U'W', 24).width, read->GetGlyph(U'W', 24).width);
}

TEST(OverlayTest, LinearFillsCutTheRectangleAndItsTexture) {
    struct Case {
        FillMethod method;
        int origin;
        Rect rect, uv;
    };
    const Rect r{10, 20, 100, 40};
    // A quarter fill from the far side starts at 10 + 100 - 25 = 85 across, or 20 + 40 - 10 = 50
    // up. The uv is cut by the same fraction, so the texture is cropped, not squeezed.
    for (Case c : {Case{FillMethod::Horizontal, 0, {10, 20, 25, 40}, {0, 0, 0.25f, 1}},
                   Case{FillMethod::Horizontal, 1, {85, 20, 25, 40}, {0.75f, 0, 0.25f, 1}},
                   Case{FillMethod::Vertical, 0, {10, 20, 100, 10}, {0, 0, 1, 0.25f}},
                   Case{FillMethod::Vertical, 1, {10, 50, 100, 10}, {0, 0.75f, 1, 0.25f}}}) {
        Overlay o;
        o.DrawFilledRect(r, Color::White(), c.method, 0.25f, c.origin);
        ASSERT_EQ(o.Commands().size(), 1u);
        EXPECT_EQ(o.Commands()[0].type, OverlayCommand::Type::Rect);
        EXPECT_EQ(o.Commands()[0].rect, c.rect);
        EXPECT_EQ(o.Commands()[0].uv, c.uv);
    }
}

TEST(OverlayTest, RadialFillsAndEdgeAmounts) {
    Overlay o;
    // Origin 6 is taken modulo 4 and recorded as 2.
    o.DrawFilledRect({0, 0, 50, 50}, Color::White(), FillMethod::Radial360, 0.3f, 6, false);
    // Amounts above 1 count as full, while the zero and negative amounts after it record nothing,
    // so four calls leave two commands.
    o.DrawFilledRect({0, 0, 50, 50}, Color::White(), FillMethod::Radial360, 1.5f);
    o.DrawFilledRect({0, 0, 50, 50}, Color::White(), FillMethod::Radial360, 0);
    o.DrawFilledRect({0, 0, 50, 50}, Color::White(), FillMethod::Horizontal, -1);
    ASSERT_EQ(o.Commands().size(), 2u) << "an empty fill draws nothing";
    EXPECT_EQ(o.Commands()[0].type, OverlayCommand::Type::RadialFill);
    EXPECT_FLOAT_EQ(o.Commands()[0].amount, 0.3f);
    EXPECT_EQ(o.Commands()[0].origin, 2) << "origins wrap round the four sides";
    EXPECT_FALSE(o.Commands()[0].clockwise);
    EXPECT_EQ(o.Commands()[1].type, OverlayCommand::Type::Rect)
        << "a full fill is a plain rectangle";
}

TEST(OverlayTest, ClipsNestAndCommandsKeepTheirOrder) {
    Overlay o;
    o.DrawRect({0, 0, 10, 10}, Color::White());
    o.PushClip({0, 0, 100, 100});
    // Nested clips intersect: this one reaches to 150 but the outer one ends at 100, leaving a 50
    // by 50 area from (50, 50).
    o.PushClip({50, 50, 100, 100});
    o.DrawText("7", {60, 60}, 24, Color::Black(), FontStyle::Bold, TextAlign::Center);
    o.PopClip();
    // Drawn after one pop, so it carries the outer clip. The radius of 30 is cut to 5, half of the
    // height 10.
    o.DrawRoundedRect({0, 0, 20, 10}, 30, Color::White());
    o.PopClip();
    o.PopClip();                                 // one too many is harmless
    o.DrawRect({0, 0, -1, 10}, Color::White());  // nothing to draw
    ASSERT_EQ(o.Commands().size(), 3u);
    EXPECT_FALSE(o.Commands()[0].clipped);
    EXPECT_EQ(o.Commands()[1].type, OverlayCommand::Type::Text);
    EXPECT_EQ(o.Commands()[1].clip, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(o.Commands()[2].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FLOAT_EQ(o.Commands()[2].radius, 5) << "corners at most half the short side";
    o.Clear();
    EXPECT_TRUE(o.Commands().empty());
}

TEST(OverlayTest, QuadsByCornersKeepTheirCornersAndBounds) {
    Overlay o;
    const Overlay::Corners diamond{{{10, 0}, {0, 10}, {10, 20}, {20, 10}}};
    o.DrawQuad(diamond, Color::White());
    o.DrawRadialQuad(diamond, Color::White(), 0.5f, 1);
    // A full radial fill becomes a plain Rect command, as DrawFilledRect does, but it must still
    // keep the four corners.
    o.DrawRadialQuad(diamond, Color::White(), 1.0f);
    o.DrawQuad({{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}, Color::White());  // no area: nothing
    ASSERT_EQ(o.Commands().size(), 3u);
    EXPECT_TRUE(o.Commands()[0].hasCorners);
    // The rectangle of a quad is the box round its corners, here 0 to 20 on both axes.
    EXPECT_EQ(o.Commands()[0].rect, (Rect{0, 0, 20, 20}));
    EXPECT_EQ(o.Commands()[0].corners[2], (engine::Vector2{10, 20}));
    EXPECT_EQ(o.Commands()[1].type, OverlayCommand::Type::RadialFill);
    EXPECT_EQ(o.Commands()[2].type, OverlayCommand::Type::Rect);
}

}  // namespace
