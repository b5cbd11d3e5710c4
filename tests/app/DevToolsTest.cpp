/*
 * Checks the designers' options at two levels: how --debug and --language values are parsed, in
 * this process, and what they do in the real executable. The fixture runs the executable in a
 * folder of its own and returns the exit code, both outputs and the trace, parsed as one JSON
 * value a line. Runs within a test share the {data} folder, so what one run saves the next one
 * finds, and the test of a refused value depends on that. The screenshot test also needs a display
 * and compares two saved pictures.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"

namespace fs = std::filesystem;
using namespace tavrik;

namespace {

// Puts both results into one string, so a single comparison covers a refusal's exact wording as
// well as "(accepted)".
std::string Refusal(std::vector<std::string> args) {
    auto r = ParseCommandLine(args);
    auto* e = std::get_if<UsageError>(&r);
    return e ? e->message : "(accepted)";
}

TEST(DebugArgumentsTest, AValueOutsideItsRangeOrAnUnknownNameIsRefusedByName) {
    EXPECT_EQ(Refusal({"sim", "--debug", "Level=600"}),
              "--debug Level=600: Level takes a whole number from 1 to 500, not \"600\"");
    EXPECT_EQ(Refusal({"--debug", "DeadlyStopSpeed=-1"}),
              "--debug DeadlyStopSpeed=-1: DeadlyStopSpeed takes a number from 0 to 1, not "
              "\"-1\"");
    EXPECT_EQ(Refusal({"--debug", "ShowEnemyActionInfo=maybe"}),
              "--debug ShowEnemyActionInfo=maybe: ShowEnemyActionInfo takes true or false, not "
              "\"maybe\"");
    EXPECT_EQ(Refusal({"--debug", "DeleteAll=1"}),
              "--debug DeleteAll=1: DeleteAll is a command and takes no value (--debug DeleteAll)");
    // An empty name is refused for its form and not reported as an unknown option.
    EXPECT_EQ(Refusal({"--debug", "=3"}), "--debug: expected NAME=VALUE, got '=3'");
    const std::string unknown = Refusal({"--debug", "Lives=3"});
    // Only the start of the message is compared, so the list of options may grow behind its first
    // two names.
    EXPECT_EQ(unknown.rfind("--debug Lives=3: no debug option is called Lives; the options are "
                            "configMode FetchRemoteData",
                            0),
              0u)
        << unknown;
}

TEST(DebugArgumentsTest, GoodValuesCommandsAndLanguagesAreKept) {
    auto r = ParseCommandLine({"sim", "--debug", "Coin=500", "--debug", "OpenAllSkin", "--debug",
                               "ForceEnemyAction=", "--language", "ja_JP.UTF-8"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(r)) << std::get<UsageError>(r).message;
    const AppOptions& o = std::get<AppOptions>(r);
    using Pair = std::pair<std::string, std::string>;
    // Pairs keep their order. A command without "=" and an option with nothing after "=" are both
    // stored with an empty value.
    EXPECT_EQ(o.debug,
              (std::vector<Pair>{{"Coin", "500"}, {"OpenAllSkin", ""}, {"ForceEnemyAction", ""}}));
    EXPECT_EQ(o.language, "ja_JP.UTF-8");
    EXPECT_TRUE(std::get<AppOptions>(ParseCommandLine({"--debug-panel"})).debugPanel);
    // The parser judges only the form of a language: a space breaks it, while xx has the form of a
    // locale and passes.
    EXPECT_EQ(Refusal({"--language", "ja JP"}),
              "--language: 'ja JP' is not a language (a locale such as ja or ja_JP.UTF-8, or a "
              "name such as Japanese)");
    EXPECT_EQ(Refusal({"--language", "xx"}), "(accepted)");  // unknown: English, with a warning
}

// The real executable, as designers run it.
class DevToolsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-devtools-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // the enemy runs its patterns once the fight is on
    std::string StartScript() {
        // One line of script sends CommandStartLevel at 0.2 s. The file is closed within the
        // statement, before the executable reads it. The text returned starts with a space, so it
        // can be added straight to other arguments.
        std::ofstream(dir / "start.jsonl") << "{\"t\":0.2,\"send\":\"CommandStartLevel\"}\n";
        return " --script " + (dir / "start.jsonl").string();
    }

    struct Run {
        int exitCode;
        std::string out, err;
        std::vector<nlohmann::json> trace;
    };
    Run Tavrik(const std::string& args) {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt", trace = dir / "trace";
        // Removes the trace of an earlier run in the same test, so that a run which writes none
        // cannot return old lines.
        fs::remove(trace);
        // These settings matter only in a build with the leak sanitizer, where they name the leaks
        // to leave out of its report.
        const std::string lsan = "LSAN_OPTIONS=suppressions=" TAVRIK_SOURCE_DIR
                                 "/tests/app/lsan.supp:print_suppressions=0 ";
        std::string cmd = "env " + lsan + std::string(TAVRIK_EXE) + " " + args;
        for (const char* from : {"{data}", "{trace}", "{dir}"}) {
            const std::string to = std::string(from) == "{data}"    ? (dir / "data").string()
                                   : std::string(from) == "{trace}" ? trace.string()
                                                                    : dir.string();
            // Replaces each occurrence and searches from the start again, so it ends only because
            // no path contains the placeholder it replaces.
            for (size_t at; (at = cmd.find(from)) != std::string::npos;)
                cmd.replace(at, std::string(from).size(), to);
        }
        cmd += " >" + out.string() + " 2>" + err.string();
        Run r;
        r.exitCode = WEXITSTATUS(std::system(cmd.c_str()));
        r.out = Slurp(out);
        r.err = Slurp(err);
        std::ifstream t(trace);
        // A trace that does not exist gives no lines and leaves the list empty. A line that is not
        // JSON throws and so fails the test.
        for (std::string line; std::getline(t, line);)
            r.trace.push_back(nlohmann::json::parse(line));
        return r;
    }
    static std::string Slurp(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The trace mixes several kinds of lines; those with an "enemy" key record the start of a
    // pattern.
    static std::vector<nlohmann::json> EnemyLines(const Run& r) {
        std::vector<nlohmann::json> out;
        for (const auto& l : r.trace)
            if (l.contains("enemy")) out.push_back(l);
        return out;
    }

    fs::path dir;
};

TEST_F(DevToolsRunTest, TheTraceNamesEveryPatternTheEnemyStarts) {
    Run r = Tavrik("sim --data-dir {data} --trace {trace} --seconds 12 --seed 4 --level 5" +
                   StartScript());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = EnemyLines(r);
    // Without some lines the loop below would check nothing.
    ASSERT_GE(lines.size(), 2u);
    for (const auto& l : lines) {
        // Has to come before the conversion to a string, which throws on a value of another type.
        ASSERT_TRUE(l["enemy"].is_string()) << l;
        const std::string letter = l["enemy"];
        EXPECT_TRUE(letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'O') << l;
        EXPECT_TRUE(l["range"] == "short" || l["range"] == "long") << l;
        EXPECT_TRUE(l["time"].is_number() && l["time"].get<double>() > 0) << l;
        EXPECT_TRUE(l.contains("f") && l.contains("t")) << l;
    }
}

TEST_F(DevToolsRunTest, DebugValuesSetTheRunAndABadOneChangesNothing) {
    // The fight starts at 0.2 s and a forced pattern lasts 10 s, so 25 s leave room for at least
    // two starts.
    Run forced = Tavrik(
        "sim --data-dir {data} --trace {trace} --seconds 25 --debug "
        "ForceEnemyAction=L --debug Coin=500" +
        StartScript());
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    const auto lines = EnemyLines(forced);
    ASSERT_GE(lines.size(), 2u);  // a forced pattern runs 10 s, then is drawn again
    for (const auto& l : lines) {
        EXPECT_EQ(l["enemy"], "L") << l;
        EXPECT_EQ(l["time"], 10) << l;
    }
    // The last trace line reports the end of the run together with the saved data.
    EXPECT_EQ(forced.trace.back()["end"]["data"]["Coin"], 500);

    // Coin=7 is valid and comes before the bad Level=0, so this shows that the whole line is
    // refused before any value is applied.
    Run refused = Tavrik("sim --data-dir {data} --trace {trace} --debug Coin=7 --debug Level=0");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("Level takes a whole number from 1 to 500"), std::string::npos)
        << refused.err;
    // Runs on the same {data} without --debug, so the coins it reports are those on disk: the 500
    // saved by the first run.
    Run after = Tavrik("sim --data-dir {data} --trace {trace} --seconds 0.1");
    EXPECT_EQ(after.trace.back()["end"]["data"]["Coin"], 500);  // Coin=7 was never applied
}

TEST_F(DevToolsRunTest, ALanguageWithoutCaptionsShowsEnglishAndSaysSo) {
    Run r = Tavrik("sim --data-dir {data} --trace {trace} --seconds 0.1 --language fr_FR");
    // A language without captions is no error: the run succeeds and the notice goes to the error
    // output.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("--language fr_FR: the game has no captions in French; they show in "
                         "English"),
              std::string::npos)
        << r.err;
    Run ja = Tavrik("sim --data-dir {data} --trace {trace} --seconds 0.1 --language ja");
    EXPECT_EQ(ja.err.find("no captions"), std::string::npos) << ja.err;
}

// In the real window on a display (ctest runs it under xvfb-run too, ScreenshotUnderXvfb).
class ScreenshotDevToolsTest : public DevToolsRunTest {
protected:
    void SetUp() override {
        // Runs before the display check, because the folder must be set for TearDown, which
        // follows even a skipped test.
        DevToolsRunTest::SetUp();
        if (render::RenderSystem::HasDisplay()) return;
        // Where a display is promised through this variable, its absence is a failure; a skip
        // would hide that the test did not run. FAIL returns, so the skip below is not reached.
        if (std::getenv("TAVRIK_REQUIRE_DISPLAY"))
            FAIL() << "no display, though this run asked for one";
        GTEST_SKIP() << "no display: ctest runs this under xvfb-run";
    }
    // How many pixels of the top-left region differ clearly between two pictures.
    static int Differing(const render::Image& a, const render::Image& b) {
        int n = 0;
        // Every fourth pixel each way is enough: 90 rows of 95 columns, 8550 samples in all.
        for (int y = 40; y < 400; y += 4)
            for (int x = 20; x < 400; x += 4) {
                const auto p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                // The three channel differences are added up, and a sum up to 0.2 counts as equal,
                // so slight shading does not matter. The comparison adds 1 or 0 to the count.
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.2f;
            }
        return n;
    }
};

TEST_F(ScreenshotDevToolsTest, ThePanelDrawsOverTheGameAndCaptureModeKeepsTheSceneClean) {
    // a clean capture (no screens), then the same frame with the panel open over it
    Run clean = Tavrik(
        "--data-dir {data} --screenshot {dir}/clean.png --frames 10 --seed 1 "
        "--debug CaptureMode=true");
    ASSERT_EQ(clean.exitCode, 0) << clean.err;
    // The same seed and number of frames as above bring both pictures to the same moment of the
    // game.
    Run panel =
        Tavrik("--data-dir {data} --screenshot {dir}/panel.png --frames 10 --seed 1 --debug-panel");
    ASSERT_EQ(panel.exitCode, 0) << panel.err;
    auto a = render::Image::LoadPng(dir / "clean.png");
    auto b = render::Image::LoadPng(dir / "panel.png");
    ASSERT_TRUE(a && b);
    // 1500 of the 8550 samples is about 18%, far more than a few moved pixels would give.
    EXPECT_GT(Differing(*a, *b), 1500) << "the panel does not show";
}

}  // namespace
