/*
 * Checks painting on the CPU and the registries for sheets and textures that are made on demand. A
 * ShapeMask holds coverage from 0 to 1 per pixel, and an ImagePainter uses such masks to lay
 * colour onto an Image. The registry tests count calls to a maker function to show that it runs at
 * the first lookup and that later lookups share the result. One overlay test covers shapes given
 * by four corners.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Font.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/Overlay.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"

using namespace render;
using engine::Color;
using engine::Vector2;

namespace {

TEST(ShapeMaskTest, EdgesAreSmoothedOverAPixel) {
    ShapeMask m(40, 40);
    // Pixel centres lie at half coordinates, so pixel 20 is centred on the circle, and the centre
    // of pixel 30, at 30.5, is exactly 10 away, on the edge.
    m.Circle({20.5f, 20.5f}, 10);
    EXPECT_FLOAT_EQ(m.At(20, 20), 1.0f);
    EXPECT_FLOAT_EQ(m.At(35, 20), 0.0f);
    EXPECT_FLOAT_EQ(m.At(-1, 5), 0.0f) << "outside the mask";
    // the pixel whose centre lies on the edge is half covered
    EXPECT_NEAR(m.At(30, 20), 0.5f, 0.01f);
}

TEST(ShapeMaskTest, PolygonsFillInEitherWinding) {
    for (bool ccw : {true, false}) {
        std::vector<Vector2> tri = {{2, 2}, {30, 2}, {2, 30}};
        // Swapping two corners reverses the winding but leaves the triangle's area where it is.
        if (!ccw) std::swap(tri[1], tri[2]);
        ShapeMask m(32, 32);
        m.Polygon(tri);
        EXPECT_FLOAT_EQ(m.At(6, 6), 1.0f) << ccw;
        // This pixel is within the triangle's bounding box but beyond its slanted side, where x +
        // y = 32.
        EXPECT_FLOAT_EQ(m.At(28, 28), 0.0f) << ccw;
    }
    ShapeMask flat(8, 8);
    flat.Polygon({{1, 1}, {5, 5}, {7, 7}});  // no area: nothing
    EXPECT_FLOAT_EQ(flat.At(3, 3), 0.0f);
}

TEST(ShapeMaskTest, GrowCutAndBlurShapeOutlinesAndShadows) {
    ShapeMask dot(40, 40);
    dot.Circle({20, 20}, 6);
    // The edge moves from 6 to 10 pixels off the centre. Pixel 28 is about 8.5 away, so it lies
    // outside the dot but inside the grown shape.
    const ShapeMask grown = dot.Grown(4);
    EXPECT_FLOAT_EQ(dot.At(28, 20), 0.0f);
    EXPECT_FLOAT_EQ(grown.At(28, 20), 1.0f) << "two pixels past the edge, inside the outline";
    EXPECT_FLOAT_EQ(grown.At(33, 20), 0.0f);
    ShapeMask ring = grown;
    // Cut changes the mask in place, so the ring starts as a copy of the grown shape.
    ring.Cut(dot);
    EXPECT_FLOAT_EQ(ring.At(20, 20), 0.0f);
    EXPECT_FLOAT_EQ(ring.At(28, 20), 1.0f);
    const ShapeMask soft = dot.Blurred(6);
    EXPECT_LT(soft.At(20, 20), 1.0f);
    EXPECT_GT(soft.At(20, 20), 0.5f);
    EXPECT_GT(soft.At(28, 20), 0.0f) << "the blur reaches past the edge";
}

TEST(ShapeMaskTest, TextInkIsCentred) {
    if (!Font::Get(FontStyle::Bold)) GTEST_SKIP() << "no DejaVu fonts";
    ShapeMask m(100, 60);
    ASSERT_TRUE(m.Text("88", {50, 30}, 40));
    // The limits start inside out so that the first inked pixel sets them all. With no ink x1
    // stays below x0, and the ASSERT after the loop stops the test.
    int x0 = 100, x1 = -1, y0 = 60, y1 = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if (m.At(x, y) > 0.5f) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GT(x1, x0);
    EXPECT_NEAR((x0 + x1) * 0.5f, 50, 2.0f);
    EXPECT_NEAR((y0 + y1) * 0.5f, 30, 2.0f);
}

TEST(ImagePainterTest, GradientsBlendOverAndColoursBleedIntoClearPixels) {
    Image img(10, 10);
    ImagePainter p(img);
    ShapeMask full(10, 10);
    // Only rows 0 to 4 are covered. Row 0 is sampled at 0.5 of 5, a tenth of the way from red to
    // blue, and row 4 at nine tenths.
    full.RoundedRect({0, 0, 10, 5}, 0);
    p.FillGradient(full, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, 0, 5);
    EXPECT_GT(img.GetPixel(5, 0).r, 0.8f) << "red at the bottom";
    EXPECT_GT(img.GetPixel(5, 4).b, 0.8f) << "blue at the top";
    // half-transparent white over red gives pink, fully opaque
    ShapeMask bottom(10, 10);
    bottom.RoundedRect({0, 0, 10, 1}, 0);
    p.Fill(bottom, Color{1, 1, 1, 0.5f});
    const Color pink = img.GetPixel(5, 0);
    // Green is 0.5 * 1 + 0.5 * 0 = 0.5, and alpha is 0.5 + 0.5 * 1 = 1.
    EXPECT_NEAR(pink.g, 0.5f, 0.05f);
    EXPECT_NEAR(pink.a, 1.0f, 0.01f);
    // above the painted part the pixels stay clear but take the colour beside them
    EXPECT_EQ(img.GetPixel(5, 7).a, 0.0f);
    // Only the hidden colour of clear pixels changes, not their alpha. Filtering a texture mixes
    // neighbouring pixels, and would otherwise draw a dark rim round the shape.
    p.BleedColors(4);
    EXPECT_EQ(img.GetPixel(5, 7).a, 0.0f);
    EXPECT_GT(img.GetPixel(5, 6).b, 0.5f);
}

TEST(SpriteSheetTest, SheetsAreMadeOnceOnFirstUse) {
    int made = 0;
    SpriteSheet::Register("TestDigits", [&] {
        ++made;
        // Entry 1 is left at its defaults, to be a gap between two real sprites.
        std::vector<SpriteSheet::Sprite> sprites(3);
        sprites[0] = {{0, 0, 0.5f, 1}, 0.5f, 0, 1};
        sprites[2] = {{0.5f, 0, 0.5f, 1}, 1.0f, 0.1f, 1.2f};
        return std::make_shared<SpriteSheet>(Texture::White(), sprites);
    });
    EXPECT_EQ(made, 0) << "registering makes nothing";
    auto sheet = SpriteSheet::Find("TestDigits");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(SpriteSheet::Find("TestDigits"), sheet);
    EXPECT_EQ(made, 1);
    ASSERT_NE(sheet->Get(0), nullptr);
    EXPECT_FLOAT_EQ(sheet->Get(0)->aspect, 0.5f);
    EXPECT_EQ(sheet->Get(1), nullptr) << "an index without a picture";
    EXPECT_EQ(sheet->Get(3), nullptr);
    EXPECT_EQ(sheet->Get(-1), nullptr);

    // The lookups below warn on purpose, so console output is turned off and a sink counts the
    // warnings instead.
    engine::Log::SetConsole(false);
    int warnings = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        warnings += level == engine::LogLevel::Warning;
    });
    EXPECT_EQ(SpriteSheet::Find("NoSuchSheet"), nullptr);
    EXPECT_EQ(SpriteSheet::Find("NoSuchSheet"), nullptr);
    // The sink refers to a local variable, so it must be gone before the test returns.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(warnings, 1) << "a missing sheet is reported once";
}

TEST(TextureTest, MadeTexturesComeFirstAndAreMadeOnce) {
    int made = 0;
    Texture::Register("test/dot", [&] {
        ++made;
        return std::make_shared<Texture>(Image(4, 4, Color::White()), "test/dot");
    });
    EXPECT_TRUE(Texture::IsRegistered("test/dot"));
    // Neither registering nor asking whether the name is registered may run the maker; the first
    // Load does.
    EXPECT_EQ(made, 0);
    auto t = Texture::Load("test/dot");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(Texture::Load("test/dot"), t);
    EXPECT_EQ(made, 1);
}

TEST(OverlayTest, ShapesKeepCornersAndClampTheirRadius) {
    Overlay o;
    const Overlay::Corners k = {Vector2{0, 0}, {0, 20}, {60, 20}, {60, 0}};
    // The corners span 60 by 20, so the radius of 50 is cut to 10. The softness of 0 is raised to
    // 1.
    o.DrawShape(k, Color::White(), {50, 0, true, Color::Black()});
    o.DrawShape({Vector2{0, 0}, {0, 0}, {0, 0}, {0, 0}}, Color::White(), {});
    ASSERT_EQ(o.Commands().size(), 1u) << "a shape without area draws nothing";
    const OverlayCommand& c = o.Commands()[0];
    EXPECT_EQ(c.type, OverlayCommand::Type::RoundedRect);
    EXPECT_TRUE(c.hasCorners);
    EXPECT_FLOAT_EQ(c.radius, 10) << "at most half the shorter side";
    EXPECT_FLOAT_EQ(c.softness, 1) << "a crisp edge is one pixel wide";
    EXPECT_TRUE(c.hasBottomColor);
}

}  // namespace
