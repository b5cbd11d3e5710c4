/*
 * Builds small UI trees on a canvas, lets UiOverlayDrawer turn them into overlay commands, and
 * checks the kind, order, place and colour of those commands. Nothing is rendered: the command
 * list itself is the result, and a later command lies on top of an earlier one. Positions have y
 * pointing up, and the y of a text command is its baseline. The label tests measure with the
 * installed fonts and compare against the same font metrics the drawer's text is laid out with.
 */
#include <gtest/gtest.h>

#include "app/UiOverlayDrawer.h"
#include "platform/engine/Log.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

using render::OverlayCommand;
using tavrik::UiOverlayDrawer;

namespace {

class UiOverlayDrawerTest : public uitest::UiTest {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // The sink captures this, so it has to be removed in TearDown; left registered, it would
        // write to a destroyed fixture at the next log line. Adding the comparison counts 1 for a
        // warning and 0 for other levels.
        warnings = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
            warningCount += level == engine::LogLevel::Warning;
        });
        canvas = MakeCanvas();
    }
    void TearDown() override { engine::Log::RemoveSink(warnings); }

    // The reference is to the overlay's own list, which the next Draw clears and refills, so
    // results of an earlier call must be checked before drawing again.
    const std::vector<OverlayCommand>& Draw() {
        overlay.Clear();
        drawer.Draw(overlay);
        return overlay.Commands();
    }
    ui::Label* MakeLabel(const std::string& text, ui::Alignment align) {
        // The box spans x from 100 to 400 and y from 200 to 300; the positions expected in the
        // tests below are worked out from these edges.
        ui::RectTransform* box = MakeBox("Label", canvas, 100, 200, 300, 100);
        auto* label = box->gameObject()->AddComponent<ui::Label>();
        label->SetText(text);
        label->SetFontSize(32);
        label->SetAlignment(align);
        return label;
    }
    void NeedFont() {
        if (!render::Font::Get(render::FontStyle::Regular)) GTEST_SKIP() << "no DejaVu fonts";
    }

    ui::RectTransform* canvas = nullptr;
    UiOverlayDrawer drawer;
    render::Overlay overlay;
    // The handle AddSink returned, needed to remove the sink, and not a number of warnings; that
    // is warningCount.
    int warnings = 0;
    int warningCount = 0;
};

TEST_F(UiOverlayDrawerTest, ImagesBecomeQuadsBackToFront) {
    MakeBox("Back", canvas, 0, 0, 100, 50)
        ->gameObject()
        ->AddComponent<ui::Image>()
        ->SetColor({1, 0, 0, 1});
    // Made after "Back" under the same parent, so its command comes second and covers the first
    // where they overlap.
    auto* gauge = MakeBox("Gauge", canvas, 10, 10, 40, 40)->gameObject()->AddComponent<ui::Image>();
    gauge->SetType(ui::Image::ImageType::Filled);
    gauge->SetFillMethod(ui::Image::FillMethod::Radial360);
    gauge->SetFillAmount(0.25f);
    const auto& cmds = Draw();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].type, OverlayCommand::Type::Rect);
    EXPECT_TRUE(cmds[0].hasCorners);
    EXPECT_FLOAT_EQ(cmds[0].rect.width, 100);
    EXPECT_EQ(cmds[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(cmds[1].type, OverlayCommand::Type::RadialFill);
    EXPECT_FLOAT_EQ(cmds[1].amount, 0.25f);
}

TEST_F(UiOverlayDrawerTest, AMissingSpriteIsAPlainQuadAndWarnsOnce) {
    MakeBox("Icon", canvas, 0, 0, 64, 64)
        ->gameObject()
        ->AddComponent<ui::Image>()
        ->SetSprite("NoSuchSprite");
    ASSERT_EQ(Draw().size(), 1u);
    EXPECT_EQ(overlay.Commands()[0].texture, nullptr);
    // Draws the same tree once more: the sprite is still missing, but the count must stay at 1.
    Draw();
    EXPECT_EQ(warningCount, 1);
}

TEST_F(UiOverlayDrawerTest, TextSitsInItsRectByTheAlignment) {
    NeedFont();
    const render::Font* font = render::Font::Get(render::FontStyle::Regular);
    const float width = render::Overlay::MeasureText("Level 12", 32).x;
    // The baseline lies one ascent below the top of the line. With a line height of 40 and an
    // ascent of 30, say, it would be 300 - 30 = 270 at the top, 250 + 20 - 30 = 240 in the middle
    // and 200 + 40 - 30 = 210 at the bottom.
    struct Case {
        ui::Alignment align;
        float x, baseline;
    } cases[] = {
        {ui::Alignment::UpperLeft, 100, 300 - font->Ascent(32)},
        {ui::Alignment::MiddleCenter, 250 - width / 2,
         250 + font->LineHeight(32) / 2 - font->Ascent(32)},
        {ui::Alignment::LowerRight, 400 - width, 200 + font->LineHeight(32) - font->Ascent(32)},
    };
    ui::Label* label = MakeLabel("Level 12", ui::Alignment::UpperLeft);
    for (const Case& c : cases) {
        label->SetAlignment(c.align);
        const auto& cmds = Draw();
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].type, OverlayCommand::Type::Text);
        EXPECT_EQ(cmds[0].text, "Level 12");
        EXPECT_NEAR(cmds[0].rect.x, c.x, 0.01f);
        EXPECT_NEAR(cmds[0].rect.y, c.baseline, 0.01f);
    }
}

TEST_F(UiOverlayDrawerTest, RichTextKeepsItsRunsLinesAndSprites) {
    NeedFont();
    MakeLabel("<b>Win</b> <color=#ff0000>40</color><sprite=3><br>next", ui::Alignment::UpperLeft);
    const auto& cmds = Draw();
    // Five commands: the bold word, the space after it, the coloured number, the sprite and the
    // second line. The tags change style or position and add no command of their own, apart from
    // the sprite.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].text, "Win");
    EXPECT_EQ(cmds[0].style, render::FontStyle::Bold);
    EXPECT_EQ(cmds[2].text, "40");
    EXPECT_EQ(cmds[2].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_GT(cmds[2].rect.x, cmds[1].rect.x);                   // one after the other on the line
    EXPECT_EQ(cmds[3].type, OverlayCommand::Type::RoundedRect);  // the sprite's mark
    EXPECT_EQ(cmds[4].text, "next");
    EXPECT_FLOAT_EQ(cmds[4].rect.x, 100);  // a new line starts at the left again
    // With y up, the second line's baseline is the smaller one, by exactly one line height.
    EXPECT_NEAR(cmds[0].rect.y - cmds[4].rect.y,
                render::Font::Get(render::FontStyle::Regular)->LineHeight(32), 0.01f);
}

TEST_F(UiOverlayDrawerTest, SpriteTagsDrawFromTheLabelsSheet) {
    NeedFont();
    auto texture = std::make_shared<render::Texture>(render::Image(8, 8), "digits");
    render::SpriteSheet::Register("DrawerTestDigits", [texture] {
        std::vector<render::SpriteSheet::Sprite> sprites(12);
        // Of the twelve entries this one alone is filled in. Its 0.5 against the 32 px font gives
        // the 16 px width expected below, although its uv covers just 2 of the texture's 8
        // columns.
        sprites[11] = {{0.5f, 0, 0.25f, 1}, 0.5f, 0.1f, 1.0f};
        return std::make_shared<render::SpriteSheet>(texture, sprites);
    });
    ui::Label* label = MakeLabel("<sprite=11><sprite=11><sprite=4>", ui::Alignment::MiddleLeft);
    label->SetSpriteSheet("DrawerTestDigits");
    const auto& cmds = Draw();
    ASSERT_EQ(cmds.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cmds[i].type, OverlayCommand::Type::Rect);
        EXPECT_EQ(cmds[i].texture, texture);
        EXPECT_EQ(cmds[i].uv, (render::Rect{0.5f, 0, 0.25f, 1}));
        EXPECT_FLOAT_EQ(cmds[i].rect.width, 16) << "half as wide as the 32 px font is tall";
        EXPECT_FLOAT_EQ(cmds[i].rect.height, 32);
    }
    EXPECT_FLOAT_EQ(cmds[1].rect.x - cmds[0].rect.x, 16) << "side by side";
    // Index 4 is within the vector but was left at its defaults, and such an empty entry is
    // treated like a sprite the sheet does not have.
    EXPECT_EQ(cmds[2].type, OverlayCommand::Type::RoundedRect) << "not in the sheet: the mark";
}

TEST_F(UiOverlayDrawerTest, ShadowAndOutlineDrawUnderTheText) {
    NeedFont();
    ui::Label* label = MakeLabel("K.O.", ui::Alignment::MiddleCenter);
    label->SetColor({1, 1, 0, 1});
    label->SetOutline({0, 0, 0, 1}, 2.6f);
    label->SetShadow({0, 0, 0, 0.5f}, {0, -4});
    const auto& cmds = Draw();
    // One label gives three commands here, where a plain one gives a single command; their order
    // puts shadow under outline under text.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].color, (engine::Color{0, 0, 0, 0.5f})) << "the shadow first";
    // The width of 2.6 reaches the command as the whole number 3, where cutting off the fraction
    // would give 2. The shadow takes it too, so it is as wide as the outlined text.
    EXPECT_EQ(cmds[0].outline, 3) << "with the outline's shape";
    // The shadow's offset of -4 moves it down, as y points up.
    EXPECT_FLOAT_EQ(cmds[0].rect.y, cmds[2].rect.y - 4);
    EXPECT_EQ(cmds[1].color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(cmds[1].outline, 3);
    EXPECT_EQ(cmds[2].color, (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(cmds[2].outline, 0) << "the text itself on top";
}

TEST_F(UiOverlayDrawerTest, ShapedImagesBecomeRoundedShapes) {
    auto* face = MakeBox("Face", canvas, 0, 0, 100, 40)->gameObject()->AddComponent<ui::Image>();
    face->SetCornerRadius(10);
    face->SetBottomColor({0, 0, 0, 1});
    const auto& cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    // The corner radius turns what would be a plain Rect into a RoundedRect, and the bottom colour
    // travels in the same command instead of adding a second one.
    EXPECT_EQ(cmds[0].type, OverlayCommand::Type::RoundedRect);
    EXPECT_TRUE(cmds[0].hasCorners);
    EXPECT_FLOAT_EQ(cmds[0].radius, 10);
    EXPECT_TRUE(cmds[0].hasBottomColor);
}

}  // namespace
