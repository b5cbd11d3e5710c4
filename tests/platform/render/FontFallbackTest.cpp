#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Font.h"
#include "platform/render/FontFallback.h"

using render::Font;
using render::FontFallback;

namespace {

// The game's text face has no Japanese; the shared fallback lends those glyphs, drawn into the
// text face's own atlas, so a line that mixes both is one run of one texture.
class FontFallbackTest : public ::testing::Test {
protected:
    void TearDown() override { FontFallback::SetSharedFiles(FontFallback::DefaultFiles()); }
};

TEST_F(FontFallbackTest, AJapaneseCaptionDrawsWithBorrowedGlyphs) {
    auto text = Font::FromFile(Font::kRegularPath);
    ASSERT_TRUE(text);
    const char32_t kana = U'次';
    ASSERT_FALSE(text->HasGlyph(kana));
    const Font* lender = FontFallback::Shared().FaceFor(kana);
    ASSERT_TRUE(lender) << "scripts/setup installs the Japanese face (fonts-vlgothic)";

    EXPECT_FLOAT_EQ(text->Advance(kana, 0, 32), lender->Advance(kana, 0, 32));
    const Font::Glyph g = text->GetGlyph(kana, 32);
    EXPECT_GT(g.width, 4);
    EXPECT_GT(g.height, 4);
    // the glyph is in the text face's atlas, with ink
    int ink = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x)
            ink += text->AtlasPixels()[static_cast<size_t>(y) * text->AtlasWidth() + x] > 128;
    EXPECT_GT(ink, 20);
    // the text face keeps its own glyphs and measures a mixed line with both
    EXPECT_TRUE(text->HasGlyph(U'A'));
    EXPECT_GT(text->Measure("A次", 32).x, text->Measure("A", 32).x + 16);
}

TEST_F(FontFallbackTest, WithoutTheFallbackFileTextStillDrawsAndSaysSoOnce) {
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    FontFallback::SetSharedFiles({"/nonexistent/NoSuchFace.ttf"});
    auto text = Font::FromFile(Font::kRegularPath);
    ASSERT_TRUE(text);
    EXPECT_GT(text->Advance(U'次', 0, 32), 0);  // the text face's own empty box
    text->GetGlyph(U'語', 32);
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/NoSuchFace.ttf"), std::string::npos) << errors[0];
}

TEST_F(FontFallbackTest, ControlCharactersNeverLoadTheFallback) {
    FontFallback::SetSharedFiles({"/nonexistent/NoSuchFace.ttf"});
    auto text = Font::FromFile(Font::kRegularPath);
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    text->Advance(U'\n', 0, 32);
    text->Advance(U'\t', 0, 32);
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
