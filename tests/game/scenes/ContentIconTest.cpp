/*
 * Tests the icons drawn for the shop and the bonus tally at both ends: a JSON description parsed
 * and rasterised directly, and a named icon loaded or registered as a texture. Pictures are judged
 * by sampling a few pixels and comparing colours within a tolerance, so small shading changes
 * pass. The fixture captures the log, which lets a test demand silence for good input or one
 * warning for a missing icon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/scenes/ContentIcon.h"
#include "platform/engine/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

using namespace TavrikBattle;
using engine::Color;

namespace {

// Sum of the absolute red, green and blue differences, so it runs from 0 to 3 for channels within
// 0 to 1. Alpha is left out: (0.2, 0.3, 0.4) against (0.1, 0.3, 0.6) gives 0.1 + 0 + 0.2 = 0.3,
// however transparent either colour is.
float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The icons of the shop and the bonus tally, drawn from the models and materials they name.
class ContentIconTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }
    engine::LogCapture logs;
};

TEST_F(ContentIconTest, AModelOrABallSitsInTheMiddleOfItsTile) {
    for (const char* json : {R"({"model": "Bonus_Crate", "background": "#203040"})",
                             R"({"material": "SkinBody_Snow", "background": "#203040"})"}) {
        SCOPED_TRACE(json);
        const ContentIcon icon = ContentIcon::FromJson(engine::Json::parse(json));
        auto img = icon.Draw(48);
        ASSERT_EQ(img->Width(), 48);
        // Sampled in the middle column, 3 pixels in from the edge, which keeps clear of both the
        // rounded corners and the centred object. It then serves as the reference the centre pixel
        // must differ from.
        const Color tile = img->GetPixel(24, 3);
        EXPECT_LT(Distance(tile, icon.Background), 0.2f) << "the tile's lower edge";
        EXPECT_GT(Distance(img->GetPixel(24, 24), tile), 0.3f) << "the object in the middle";
        EXPECT_LT(img->GetPixel(0, 0).a, 0.5f) << "rounded corners";
    }
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(ContentIconTest, ABadIconFileIsAnErrorNamingWhatIsWrong) {
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"background": "#203040"})", "icon.model"},
        {R"({"model": "Bonus_Crate", "material": "SkinBody_Snow"})", "icon.model"},
        {R"({"modle": "Bonus_Crate"})", "icon.modle: unknown member"},
        {R"({"model": 3})", "icon.model"},
        {R"(["Bonus_Crate"])", "icon"},
    };
    for (const auto& c : cases) {
        try {
            ContentIcon::FromJson(engine::Json::parse(c.json));
            // Reached only when FromJson returned without throwing, so a description that is
            // wrongly accepted fails the test instead of passing unnoticed.
            ADD_FAILURE() << c.json << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.json << ": " << e.what();
        }
    }
}

TEST_F(ContentIconTest, AMissingIconIsABareTileWithAWarning) {
    auto img = ContentIcon::Load("Icon_NoSuchThing", 32);
    ASSERT_TRUE(img);
    EXPECT_LT(Distance(img->GetPixel(16, 16), ContentIcon().Background), 0.3f);
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    EXPECT_NE(logs.Lines().back().text.find("Icon_NoSuchThing"), std::string::npos);
}

TEST_F(ContentIconTest, EveryIconOfTheContentIsATexture) {
    EXPECT_GE(ContentIcon::RegisterAll(), 5);
    for (const char* name :
         {"Icon_Bonus_GlassPane", "Icon_Bonus_Crate", "Icon_HAT_01", "Icon_MAT_01"})
        EXPECT_TRUE(render::Texture::IsRegistered(name)) << name;
    EXPECT_FALSE(render::Texture::IsRegistered("Icon_NoSuchThing"));
}

}  // namespace
