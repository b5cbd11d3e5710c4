/*
 * Checks the game's sound effects from two sides: the stored clips that AudioClip loads by name,
 * and the recipes that SoundRecipe reads and renders. The fixture points resource lookup at the
 * content folder of the source tree, so the first two tests work on the real files there. The
 * other two feed JSON text straight to the recipe parser and look at the error or at the rendered
 * samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using namespace audio;

namespace {

// The game's sound effects, one clip each.
const char* const kSounds[] = {"HitAttack",  "CriticalHitAttack", "HitWall",   "BrakeWall",
                               "CrackGlass", "BreakGlass",        "Win",       "Lose",
                               "ExMax",      "ExAttack",          "ShieldHit", "ShieldBreak"};

class SoundClipsTest : public ::testing::Test {
protected:
    // The content root is set through a static call and so is shared by the whole process, which
    // is why TearDown puts back an empty path. The build has to define TAVRIK_SOURCE_DIR as a
    // string.
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Resources::SetContentRoot(std::filesystem::path(TAVRIK_SOURCE_DIR) / "content");
    }
    void TearDown() override { engine::Resources::SetContentRoot({}); }
};

// These limits apply to each name in kSounds, with SCOPED_TRACE adding the name to failure
// messages. A clip that doesn't load ends the whole test, because the checks after it dereference
// the pointer.
TEST_F(SoundClipsTest, EveryEffectIsAShortCleanNormalisedClip) {
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GE(clip->Length(), 0.1f);
        EXPECT_LE(clip->Length(), 2.5f);
        EXPECT_GT(clip->Peak(), 0.5f);   // normalised, not faint
        EXPECT_LT(clip->Peak(), 0.99f);  // and never at full scale
        EXPECT_GT(clip->Rms(), 0.02f);   // not silent
        // No click where playback starts or stops: the first and last samples are silence.
        const auto& s = clip->Samples();
        // Samples are integers, so 16 is a distance from zero in sample steps, not a fraction of
        // full scale.
        EXPECT_LE(std::abs(s.front()), 16);
        EXPECT_LE(std::abs(s.back()), 16);
    }
}

// Ties three things together: the list above, the recipe book and the stored clips. A new effect
// needs an entry in each of them.
TEST_F(SoundClipsTest, CommittedClipsAreWhatTheirRecipesRender) {
    auto path = engine::Resources::FindFile("SoundRecipes");
    ASSERT_TRUE(path);
    const auto book = SoundRecipe::LoadBook(*path);
    std::vector<std::string> names;
    for (const auto& r : book)
        names.push_back(r.name);
    // Only the expected list is sorted, so the book itself has to come back in name order, for
    // example ExAttack before ExMax. A missing, extra or repeated recipe fails the comparison too.
    std::vector<std::string> expected(std::begin(kSounds), std::end(kSounds));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    for (const auto& recipe : book) {
        SCOPED_TRACE(recipe.name);
        auto committed = AudioClip::Load(recipe.name);
        ASSERT_TRUE(committed);
        const auto rendered = recipe.Render(44100);
        // Must stop the test on a mismatch: the loop below indexes both clips with the rendered
        // one's sample count.
        ASSERT_EQ(rendered->Frames(), committed->Frames());
        // Rendering is deterministic; the tolerance only allows for another maths library's
        // last bits. A bigger difference means the WAV files were not regenerated.
        int worst = 0;
        for (size_t i = 0; i < rendered->Samples().size(); ++i)
            worst = std::max(worst, std::abs(rendered->Samples()[i] - committed->Samples()[i]));
        // The limit applies to the single worst sample, not to an average, so one sample that is
        // 65 steps off is enough to fail.
        EXPECT_LE(worst, 64) << "run tavrik-make-sounds after changing SoundRecipes.json";
    }
}

// The expected text only has to occur somewhere in the message. Where it starts with "Bad:", that
// is the recipe name given to FromJson, followed by the place, with layers, filters and notes
// counted from 1: a misspelt wave in the second layer reports "layer 2".
TEST_F(SoundClipsTest, BadRecipesAreRejectedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine"}]})", "Bad: needs \"length\""},
        {R"({"length": 0.5})", "Bad: needs a non-empty list of \"layers\""},
        {R"({"length": 0.5, "lenght": 1, "layers": [{"wave": "sine"}]})",
         "Bad: unknown field \"lenght\""},
        {R"({"length": 50, "layers": [{"wave": "sine"}]})", "\"length\" must be between"},
        {R"({"length": 0.5, "layers": [{"wave": "sine"}, {"wave": "sinus"}]})",
         "Bad: layer 2: unknown wave \"sinus\""},
        {R"({"length": 0.5, "layers": [{"wave": "sine", "env": {"atack": 0}}]})",
         "Bad: layer 1: env: unknown field \"atack\""},
        {R"({"length": 0.5, "layers": [{"wave": "pink", "filters": [{"type": "notch", "hz": 5}]}]})",
         "Bad: layer 1: filter 1: \"type\" must be"},
        {R"({"length": 0.5, "layers": [{"wave": "sine", "hz": "high"}]})",
         "\"hz\" must be a number or [from, to]"},
        {R"({"length": 0.5, "layers": [{"wave": "white", "notes": [[0, 440, 0.1]]}]})",
         "noise has no notes"},
        {R"({"length": 0.5, "layers": [{"wave": "sine", "notes": [[0, 440]]}]})",
         "Bad: layer 1: note 1: a note is"},
        {R"({"length": 0.5, "layers": [{"wave": "sine", "start": 0.5}]})",
         "\"start\" must be before the end"},
        {R"({"length": 0.5, "delay": {"time": 0.1, "feedback": 2}, "layers": [{"wave": "sine"}]})",
         "Bad: delay: \"feedback\" must be between 0 and 0.95"},
    };
    for (const Case& c : cases) {
        try {
            // Rejection has to arrive as a std::runtime_error. The JSON library's own exceptions
            // don't derive from it, so one leaking out of FromJson would pass the catch below and
            // fail the test.
            SoundRecipe::FromJson("Bad", nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
                << c.json << "\n  said: " << e.what();
        }
    }
}

TEST_F(SoundClipsTest, ARecipeLaysOutNotesAndScatteredCopiesInTime) {
    const auto recipe = SoundRecipe::FromJson("Beeps", nlohmann::json::parse(R"({
        "length": 1.0, "fade": [0, 0], "peak": -6,
        "layers": [{"wave": "sine", "hz": 1000, "env": {"attack": 0, "decay": 0, "sustain": 1},
                    "notes": [[0.1, 441, 0.1], [0.6, 882, 0.1]]}]})"));
    const auto b = recipe.RenderSamples(44100);
    ASSERT_EQ(b.size(), 44100u);
    // Loudness of a stretch given in seconds, from a copy of its samples. The windows used below
    // stay at least 0.01 s clear of the note edges at 0.1, 0.2, 0.6 and 0.7 s.
    auto levelBetween = [&](double from, double to) {
        return Synth::Rms(Synth::Buffer(b.begin() + static_cast<long>(from * 44100),
                                        b.begin() + static_cast<long>(to * 44100)));
    };
    EXPECT_LT(levelBetween(0.0, 0.09), 0.01f);
    EXPECT_GT(levelBetween(0.12, 0.18), 0.2f);
    EXPECT_LT(levelBetween(0.25, 0.55), 0.01f);
    EXPECT_GT(levelBetween(0.62, 0.68), 0.2f);
    // A peak of -6 is in decibels: 10^(-6/20) is about 0.501. A steady sine of that peak has an
    // RMS near 0.35, well over the 0.2 asked for inside the notes.
    EXPECT_NEAR(Synth::Peak(b), std::pow(10.0f, -6 / 20.0f), 1e-4);
}

}  // namespace
