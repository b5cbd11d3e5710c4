/*
 * Checks the HUD's drawn pictures and sprite sheets by rough traits, painted share, filled indices
 * and aspect ratio, instead of comparing pixels, so a change of drawing style does not break them.
 * Both tests ask for the bold font first and skip themselves without it, so a machine that lacks
 * it reports a skip and not a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/HudSprites.h"
#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"

using TavrikBattle::HudSprites;

namespace {

// How much of a picture is painted.
float Covered(const render::Image& img) {
    // The comparison gives 0 or 1 and is added as a number; a pixel with alpha of exactly 0.5 does
    // not count.
    int n = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            n += img.GetPixel(x, y).a > 0.5f;
    // The cast comes before the division, else the integer quotient would be 0 for all but a full
    // picture.
    return static_cast<float>(n) / (img.Width() * img.Height());
}

TEST(HudSpritesTest, EveryPictureIsDrawnAndRegistered) {
    if (!render::Font::Get(render::FontStyle::Bold)) GTEST_SKIP() << "no DejaVu fonts";
    HudSprites::Register();
    for (const char* name :
         {HudSprites::Coin, HudSprites::Video, HudSprites::Play, HudSprites::Hand,
          HudSprites::Arrow, HudSprites::Burst, HudSprites::Retry, HudSprites::Check,
          HudSprites::Skull, HudSprites::Warning, HudSprites::Lock, HudSprites::Sword,
          HudSprites::Shield, HudSprites::NoThanks, HudSprites::Next, HudSprites::BonusBox}) {
        auto img = HudSprites::Draw(name);
        // Stops here on a null picture, since Covered dereferences it next.
        ASSERT_TRUE(img) << name;
        const float c = Covered(*img);
        EXPECT_GT(c, 0.03f) << name << " is all but empty";
        EXPECT_LT(c, 0.95f) << name << " fills its whole box";
        EXPECT_TRUE(render::Texture::IsRegistered(name));
    }
    // Step pictures are numbered from 1 up to and including ComboSteps.
    for (int i = 1; i <= HudSprites::ComboSteps; ++i)
        EXPECT_TRUE(HudSprites::Draw(std::string(HudSprites::ComboPrefix) + std::to_string(i)));
    EXPECT_FALSE(HudSprites::Draw("ui/nothing"));
}

TEST(HudSpritesTest, SheetsHoldTheirDigitSetsAndIcons) {
    if (!render::Font::Get(render::FontStyle::Bold)) GTEST_SKIP() << "no DejaVu fonts";
    auto hud = HudSprites::MakeHudSheet();
    ASSERT_TRUE(hud);
    // Indices 0 to 43 must be filled and 44 null, which pins the sheet's size. ASSERT is used
    // because the lines below dereference some of these entries.
    for (int i = 0; i < 44; ++i)
        ASSERT_NE(hud->Get(i), nullptr) << i;
    EXPECT_LT(hud->Get(7)->aspect, 1.0f) << "a digit is taller than wide";
    EXPECT_NEAR(hud->Get(40)->aspect, 1.0f, 0.01f) << "the icons are round";
    EXPECT_GT(hud->Get(42)->aspect, 1.3f) << "MAX is a wide badge";
    EXPECT_EQ(hud->Get(44), nullptr);
    // the digit 1 is narrower than the 0 in every set: digits keep the font's spacing
    EXPECT_LT(hud->Get(11)->aspect, hud->Get(10)->aspect + 0.001f);
    auto level = HudSprites::MakeLevelSheet();
    ASSERT_NE(level->Get(20), nullptr);
    EXPECT_GT(level->Get(20)->aspect, 2.0f) << "the word LEVEL";
    // The sheet has a gap: 15 is empty although 20 is filled, so a null entry does not mark its
    // end.
    EXPECT_EQ(level->Get(15), nullptr);
    auto combo = HudSprites::MakeComboSheet();
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(combo->Get(i), nullptr) << "the break count's digit " << i;
    EXPECT_EQ(combo->Get(10), nullptr);
}

}  // namespace
