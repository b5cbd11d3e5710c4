/*
 * Draws the pictures used by the shell's screens and checks them pixel by pixel. One test
 * registers the set and looks for a solid shape with a transparent corner in each picture; the
 * other tells the on and off switches apart by where the white knob lies.
 */
#include <gtest/gtest.h>

#include "game/scenes/ShellSprites.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace {

using TavrikBattle::ShellSprites;

// Each picture of the shell's screens is drawn, with a shape in it and clear edges round it.
TEST(ShellSpritesTest, EveryPictureIsDrawnAndRegistered) {
    ShellSprites::Register();
    for (const char* name :
         {ShellSprites::Gear, ShellSprites::Sound, ShellSprites::Vibration, ShellSprites::Chart,
          ShellSprites::Cross, ShellSprites::SwitchOn, ShellSprites::SwitchOff}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(render::Texture::IsRegistered(name));
        auto image = ShellSprites::Draw(name);
        ASSERT_TRUE(image);
        int opaque = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x)
                opaque += image->GetPixel(x, y).a > 0.9f;
        // More than a tenth of the pixels must be nearly opaque; with integer division a 64 by 64
        // picture needs over 409 of its 4096.
        EXPECT_GT(opaque, image->Width() * image->Height() / 10) << "a shape";
        EXPECT_LT(image->GetPixel(0, 0).a, 0.1f) << "a clear corner";
    }
    EXPECT_FALSE(ShellSprites::Draw("ui/none"));
}

// The two looks of a switch differ where the knob is.
TEST(ShellSpritesTest, TheSwitchShowsItsKnobAtTheEndOfItsState) {
    auto on = ShellSprites::Draw(ShellSprites::SwitchOn),
         off = ShellSprites::Draw(ShellSprites::SwitchOff);
    ASSERT_TRUE(on && off);
    const int y = on->Height() / 2;
    // All three channels must be bright, so a strongly coloured switch track does not count as the
    // knob.
    auto white = [](engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    EXPECT_TRUE(white(on->GetPixel(on->Width() * 3 / 4, y)));
    // The opposite quarter is checked too; a picture that was white all along its middle row would
    // otherwise pass.
    EXPECT_FALSE(white(on->GetPixel(on->Width() / 4, y)));
    EXPECT_TRUE(white(off->GetPixel(off->Width() / 4, y)));
    EXPECT_FALSE(white(off->GetPixel(off->Width() * 3 / 4, y)));
}

}  // namespace
