#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/ConfigData.h"
#include "game/scenes/ArenaLook.h"
#include "game/tables/StageSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"

namespace fs = std::filesystem;
using engine::Color;

namespace {

// What a picture of level 1 must show, by where each colour comes from: the sky of the
// level's arena, and materials named by their content resource name, read as the game reads
// them. Lit materials are matched by hue and a wide brightness range, since light and shade
// change their shade on screen.
const std::vector<std::string> kSceneMaterials = {
    "Env_Concrete",        // the arena's floor
    "SkinBody_Snow",       // the player's fighter in its first skin ("MAT_01")
    "EnemyBody_Charcoal",  // level 1's enemy (material 9)
};

struct Expected {
    std::string what;
    Color color;
    bool lit;
};

// The sky of level 1's arena, as the match builds it.
Color LevelOneSkyTop() {
    prefs::PlayerPrefs::OpenInMemory();
    Color top;
    {
        engine::Runtime rt;
        engine::GameObject::Create("ThirdPartyManager")->AddComponent<ThirdParty::ConfigData>();
        engine::GameObject* stage =
            TavrikBattle::StageSetting::Instance()->GetStagePrefab(1).Instantiate(nullptr);
        top = TavrikBattle::ArenaLook::LookOf(stage).SkyTop;
        TavrikBattle::StageSetting::DestroyInstance();
    }
    prefs::PlayerPrefs::Close();
    return top;
}

std::vector<Expected> ExpectedColours() {
    std::vector<Expected> out;
    out.push_back({"the arena's sky", LevelOneSkyTop(), false});
    for (const std::string& name : kSceneMaterials) {
        auto m = render::Material::Load(name);
        if (!m) {
            ADD_FAILURE() << "no material " << name << " in content/materials";
            continue;
        }
        out.push_back({"material " + name, m->GetColor(), true});
    }
    return out;
}

bool Matches(Color px, const Expected& e) {
    if (!e.lit) {
        const float tol = 8.0f / 255;
        return std::fabs(px.r - e.color.r) <= tol && std::fabs(px.g - e.color.g) <= tol &&
               std::fabs(px.b - e.color.b) <= tol;
    }
    const float want = e.color.r + e.color.g + e.color.b, got = px.r + px.g + px.b;
    if (want <= 0.03f) return got <= 0.15f;  // black stays dark
    if (got < 0.25f * want || got > 1.6f * want) return false;
    // the same mix of red, green and blue
    return std::fabs(px.r / got - e.color.r / want) < 0.04f &&
           std::fabs(px.g / got - e.color.g / want) < 0.04f &&
           std::fabs(px.b / got - e.color.b / want) < 0.04f;
}

// Runs the real executable in the real window, as the README's screenshot is taken. The test
// needs a display: ctest also runs it under xvfb-run (ScreenshotUnderXvfb), where a missing
// display is a failure rather than a skip.
class ScreenshotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        dir = fs::temp_directory_path() /
              ("tavrik-shot-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void NeedDisplay() {
        if (render::RenderSystem::HasDisplay()) return;
        if (std::getenv("TAVRIK_REQUIRE_DISPLAY"))
            FAIL() << "no display, though this run asked for one";
        GTEST_SKIP()
            << "no display (DISPLAY/WAYLAND_DISPLAY unset): ctest runs this under xvfb-run";
    }

    struct Run {
        int exitCode;
        std::string out, err;
    };
    // `env` holds options of env(1) for the run (-u NAME, NAME=value).
    Run Tavrik(const std::string& args, const std::string& env = "") {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        // debug builds run with LeakSanitizer; the window's libraries need its suppressions
        const std::string lsan = "LSAN_OPTIONS=suppressions=" TAVRIK_SOURCE_DIR
                                 "/tests/app/lsan.supp:print_suppressions=0 ";
        const std::string cmd = "env " + env + " " + lsan + std::string(TAVRIK_EXE) +
                                " --data-dir " + (dir / "data").string() + " " + args + " >" +
                                out.string() + " 2>" + err.string();
        Run r;
        r.exitCode = WEXITSTATUS(std::system(cmd.c_str()));
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    static std::string Slurp(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir;
};

class ScreenshotTest : public ScreenshotCommandTest {
protected:
    void SetUp() override {
        ScreenshotCommandTest::SetUp();
        if (render::RenderSystem::HasDisplay()) return;
        if (std::getenv("TAVRIK_REQUIRE_DISPLAY"))
            FAIL() << "no display, though this run asked for one";
        GTEST_SKIP()
            << "no display (DISPLAY/WAYLAND_DISPLAY unset): ctest runs this under xvfb-run";
    }
};

TEST_F(ScreenshotTest, LevelOnePictureShowsTheScene) {
    const fs::path shot = dir / "level1.png";
    Run r = Tavrik("--screenshot " + shot.string() + " --frames 30 --level 1 --seed 3");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("written to"), std::string::npos) << r.out;

    std::string error;
    auto image = render::Image::LoadPng(shot, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width(), 540);
    EXPECT_EQ(image->Height(), 960);

    const std::vector<Expected> expected = ExpectedColours();
    std::vector<int> seen(expected.size(), 0);
    std::set<uint32_t> distinct;
    int dark = 0;
    for (int y = 0; y < image->Height(); y += 2)
        for (int x = 0; x < image->Width(); x += 2) {
            const Color px = image->GetPixel(x, y);
            distinct.insert((uint32_t(px.r * 255) << 16) | (uint32_t(px.g * 255) << 8) |
                            uint32_t(px.b * 255));
            dark += px.r + px.g + px.b < 0.02f;
            for (size_t i = 0; i < expected.size(); ++i)
                seen[i] += Matches(px, expected[i]);
        }
    const int samples = (image->Width() / 2) * (image->Height() / 2);
    EXPECT_LT(dark, samples / 2) << "the picture is mostly black";
    EXPECT_GT(distinct.size(), 8u) << "the picture is (nearly) one colour";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_GE(seen[i], 50) << expected[i].what << " is not in the picture";
}

TEST_F(ScreenshotTest, AScriptRunsBeforeTheShot) {
    const fs::path script = dir / "start.jsonl", shot = dir / "started.png";
    std::ofstream(script) << "{\"t\":0.1,\"send\":\"CommandStartLevel\"}\n"
                             "{\"t\":0.2,\"send\":\"CommandShakeCamera\",\"param\":6.0}\n";
    Run r = Tavrik("--screenshot " + shot.string() + " --frames 20 --script " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(render::Image::LoadPng(shot));
}

// The leftmost column where the player's body colour shows above the floor's horizon (the
// light grey floor reads as the same colour) and below the top bar (whose white icons do too),
// or the width when it does not.
int LeftmostPlayerColumn(const render::Image& image) {
    const auto skin = render::Material::Load("SkinBody_Snow");
    if (!skin) return image.Width();
    const Expected body{"the player's skin", skin->GetColor(), true};
    const int topBar = image.Height() * 88 / 100;
    for (int x = 0; x < image.Width(); ++x)
        for (int y = image.Height() / 2; y < topBar; y += 2)  // row 0 is the bottom
            if (Matches(image.GetPixel(x, y), body)) return x;
    return image.Width();
}

TEST_F(ScreenshotTest, AHandPulledBackStretchesTheArmOnScreen) {
    const fs::path script = dir / "pull.jsonl", rest = dir / "rest.png", pulled = dir / "pull.png";
    std::ofstream(script) << R"({"t":0.3,"drag":"HandR","to":[-3.5,1.5],"hold":0.3,"keep":2})"
                          << "\n";
    const std::string common = " --frames 45 --level 1 --seed 3";
    ASSERT_EQ(Tavrik("--screenshot " + rest.string() + common).exitCode, 0);
    ASSERT_EQ(Tavrik("--screenshot " + pulled.string() + common + " --script " + script.string())
                  .exitCode,
              0);
    auto a = render::Image::LoadPng(rest), b = render::Image::LoadPng(pulled);
    ASSERT_TRUE(a && b);
    EXPECT_LT(LeftmostPlayerColumn(*b), LeftmostPlayerColumn(*a) - 40)
        << "the pulled arm reaches out behind the fighter";
}

TEST_F(ScreenshotTest, AnUnwritableFileIsAnError) {
    fs::create_directories(dir / "taken");  // a folder where the picture should go
    Run r = Tavrik("--screenshot " + (dir / "taken").string() + " --frames 2");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("No screenshot taken"), std::string::npos) << r.err;
}

// --- without a display ------------------------------------------------------------------------

TEST_F(ScreenshotCommandTest, WithoutADisplayScreenshotAndPlaySaySoAndFail) {
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY";
    Run shot = Tavrik("--screenshot " + (dir / "x.png").string() + " --frames 3", noDisplay);
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_NE(shot.err.find("no display"), std::string::npos) << shot.err;
    EXPECT_NE(shot.err.find("xvfb-run"), std::string::npos) << shot.err;
    EXPECT_FALSE(fs::exists(dir / "x.png"));

    Run play = Tavrik("", noDisplay);
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_NE(play.err.find("no display"), std::string::npos) << play.err;
    EXPECT_NE(play.err.find("tavrik sim"), std::string::npos) << play.err;
}

TEST_F(ScreenshotCommandTest, BadArgumentsAreRefusedBeforeAnyWindowOpens) {
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {"--headless --screenshot s.png", "--screenshot renders the game's window"},
        {"--screenshot s.png --frames 0", "--frames"},
        {"--screenshot s.png --script " + (dir / "none.jsonl").string(), "none.jsonl"},
    };
    for (const Case& c : cases) {
        Run r = Tavrik(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
}

// The won bout's offers on a large window: the screens are laid out for the 540 x 960 one and
// scaled, so the "CLAIM" button's orange fills its share of the screen there too.
TEST_F(ScreenshotTest, TheWonOffersScaleWithTheWindow) {
    const fs::path script = dir / "win.jsonl";
    std::ofstream(script) << R"({"t":0.1,"send":"CommandStartLevel"})"
                          << "\n"
                          << R"({"t":0.2,"send":"NotificationDeadEnemy"})"
                          << "\n";
    for (const char* size : {"1080x1920"}) {
        const fs::path shot = dir / (std::string("win-") + size + ".png");
        Run r = Tavrik("--screenshot " + shot.string() + " --frames 165 --size " + size +
                       " --script " + script.string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto image = render::Image::LoadPng(shot);
        ASSERT_TRUE(image);
        const int w = image->Width(), h = image->Height();
        EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), size);
        // the button sits below the middle of the screen (row 0 is the bottom)
        int orange = 0, samples = 0;
        for (int y = h * 20 / 100; y < h * 40 / 100; y += 2)
            for (int x = 0; x < w; x += 2) {
                const Color px = image->GetPixel(x, y);
                orange += px.r > 0.9f && px.g > 0.45f && px.g < 0.85f && px.b < 0.3f;
                ++samples;
            }
        EXPECT_GT(orange, samples / 10) << size << ": no offer on the screen";
        EXPECT_LT(orange, samples / 2) << size;
    }
}

}  // namespace
