#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/ui/UiStyle.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"

namespace fs = std::filesystem;
using engine::Color;

namespace {

// The shell's screens in the real window (ctest runs these under xvfb-run,
// ScreenshotUnderXvfb): the consent screen over the loading picture, the options menu over the
// game, and the captions in Japanese.
class ScreenshotShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-shot-shell-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (render::RenderSystem::HasDisplay()) return;
        if (std::getenv("TAVRIK_REQUIRE_DISPLAY"))
            FAIL() << "no display, though this run asked for one";
        GTEST_SKIP() << "no display: ctest runs this under xvfb-run";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Frame `frames` of a run with these options as a picture.
    std::optional<render::Image> Shot(const std::string& name, const std::string& args,
                                      int frames = 30) {
        const fs::path shot = dir / (name + ".png"), err = dir / "err.txt";
        const std::string cmd = "env LSAN_OPTIONS=suppressions=" TAVRIK_SOURCE_DIR
                                "/tests/app/lsan.supp:print_suppressions=0 " +
                                std::string(TAVRIK_EXE) + " --screenshot " + shot.string() +
                                " --frames " + std::to_string(frames) + " " + args +
                                " >/dev/null 2>" + err.string();
        const int code = WEXITSTATUS(std::system(cmd.c_str()));
        std::ifstream in(err);
        std::stringstream why;
        why << in.rdbuf();
        EXPECT_EQ(code, 0) << why.str();
        return render::Image::LoadPng(shot);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Samples of a band of rows (0 at the top, in shares of the height) in colours near `c`.
    static int Near(const render::Image& image, Color c, float top, float bottom,
                    float tolerance = 0.08f) {
        int n = 0;
        const int h = image.Height();
        for (int y = static_cast<int>(h * (1 - bottom)); y < static_cast<int>(h * (1 - top));
             y += 2)
            for (int x = 0; x < image.Width(); x += 2) {
                const Color p = image.GetPixel(x, y);
                n += std::fabs(p.r - c.r) < tolerance && std::fabs(p.g - c.g) < tolerance &&
                     std::fabs(p.b - c.b) < tolerance;
            }
        return n;
    }
    // How many samples of a band differ clearly between two pictures.
    static int Differing(const render::Image& a, const render::Image& b, float top, float bottom) {
        int n = 0;
        const int h = a.Height();
        for (int y = static_cast<int>(h * (1 - bottom)); y < static_cast<int>(h * (1 - top));
             y += 2)
            for (int x = 0; x < a.Width(); x += 2) {
                const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                n += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.3f;
            }
        return n;
    }

    fs::path dir;
};

TEST_F(ScreenshotShellTest, TheConsentScreenWaitsOverTheLoadingPicture) {
    const std::string asks =
        "--remote-config " + Write("asks.json", R"({"is_gdpr_countries":true})").string();
    const std::string not_ = "--remote-config " + Write("not.json", "{}").string();
    auto consent = Shot("consent", asks), game = Shot("game", not_);
    ASSERT_TRUE(consent && game);
    const Color agree = TavrikBattle::UiStyle::Green.bottom;
    // the AGREE button in the middle of the card; the game's own screens show no such green
    EXPECT_GT(Near(*consent, agree, 0.52f, 0.64f, 0.12f), 400);
    EXPECT_LT(Near(*game, agree, 0.52f, 0.64f, 0.12f), 50);
    // the night-blue of the card where the game shows its sky
    const Color card = TavrikBattle::UiStyle::Rgb(0x2b3550);
    EXPECT_GT(Near(*consent, card, 0.12f, 0.2f, 0.06f), 1000);
}

TEST_F(ScreenshotShellTest, TheOptionsMenuOpensOverTheGame) {
    const fs::path script = Write("open.jsonl", R"({"t":0.2,"press":"buttonOpen"})"
                                                "\n");
    auto menu = Shot("menu", "--script " + script.string()), game = Shot("game", "");
    ASSERT_TRUE(menu && game);
    // the two switches are on: their green tracks at the right of the card's upper rows
    EXPECT_GT(Near(*menu, TavrikBattle::UiStyle::Green.bottom, 0.32f, 0.5f, 0.12f), 200);
    EXPECT_GT(Differing(*menu, *game, 0.2f, 0.8f), 20000) << "the card covers the game";
}

TEST_F(ScreenshotShellTest, JapaneseCaptionsShowInTheWindow) {
    auto ja = Shot("ja", "--language ja", 40), en = Shot("en", "--language en", 40);
    ASSERT_TRUE(ja && en);
    // the start prompt and the upgrade captions read differently; the fight itself does not
    EXPECT_GT(Differing(*ja, *en, 0.67f, 0.78f), 300) << "the prompt";
    EXPECT_GT(Differing(*ja, *en, 0.8f, 0.85f), 100) << "the upgrade captions";
    EXPECT_LT(Differing(*ja, *en, 0.2f, 0.6f), 200) << "the fight looks the same";
}

}  // namespace
