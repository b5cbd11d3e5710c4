/*
 * Holds the quick clip reader to the JSON one. Whatever ReadPlainClip accepts must give the same
 * clip as AnimationClip::FromJson, bit for bit, and whatever it is unsure of it must refuse by
 * returning nothing. The first tests compare the two on shipped clips and on tricky texts, then
 * come texts to refuse, and the last test goes through AnimationClip::Load with files in a
 * temporary content folder to see that a refusal ends in JSON.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using namespace anim;
using engine::Json;

namespace {

// Compares the bytes and not the values: == would take 0 and -0 for the same number and would call
// a NaN different from itself.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// The two clips hold the same keys, segments and events, bit for bit.
void ExpectSameClip(const AnimationClip& a, const AnimationClip& b, const std::string& what) {
    // Adds the clip's name to every failure reported below, since one test compares many clips.
    SCOPED_TRACE(what);
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_TRUE(SameBits(a.Length(), b.Length()));
    EXPECT_EQ(a.Loop(), b.Loop());
    // Sizes are asserted before each loop because the loops run by a's count and index b with it.
    // A failed ASSERT leaves only this function, so the caller goes on to its next clip.
    ASSERT_EQ(a.Curves().size(), b.Curves().size());
    for (size_t c = 0; c < a.Curves().size(); ++c) {
        const auto& ca = a.Curves()[c];
        const auto& cb = b.Curves()[c];
        EXPECT_EQ(ca.path, cb.path);
        ASSERT_EQ(ca.rotation.size(), cb.rotation.size()) << ca.path;
        ASSERT_EQ(ca.position.size(), cb.position.size()) << ca.path;
        ASSERT_EQ(ca.segments.size(), cb.segments.size()) << ca.path;
        for (size_t k = 0; k < ca.rotation.size(); ++k) {
            EXPECT_TRUE(SameBits(ca.rotation[k].time, cb.rotation[k].time)) << ca.path;
            EXPECT_TRUE(SameBits(ca.rotation[k].value, cb.rotation[k].value)) << ca.path;
        }
        for (size_t k = 0; k < ca.position.size(); ++k) {
            EXPECT_TRUE(SameBits(ca.position[k].time, cb.position[k].time)) << ca.path;
            EXPECT_TRUE(SameBits(ca.position[k].value.x, cb.position[k].value.x) &&
                        SameBits(ca.position[k].value.y, cb.position[k].value.y) &&
                        SameBits(ca.position[k].value.z, cb.position[k].value.z))
                << ca.path;
        }
        // Segments are compared as well as keys, so a reader that got the keys right but filled in
        // the segments otherwise is still caught.
        for (size_t k = 0; k < ca.segments.size(); ++k) {
            EXPECT_TRUE(SameBits(ca.segments[k].to, cb.segments[k].to)) << ca.path;
            EXPECT_TRUE(SameBits(ca.segments[k].angle, cb.segments[k].angle)) << ca.path;
            EXPECT_TRUE(SameBits(ca.segments[k].invSin, cb.segments[k].invSin)) << ca.path;
        }
    }
    ASSERT_EQ(a.Events().size(), b.Events().size());
    for (size_t e = 0; e < a.Events().size(); ++e) {
        const auto& ea = a.Events()[e];
        const auto& eb = b.Events()[e];
        EXPECT_TRUE(SameBits(ea.time, eb.time));
        EXPECT_EQ(ea.method, eb.method);
        // The held types must agree before the values are read: the by-value any_cast on eb below
        // throws when the type is another one.
        ASSERT_EQ(ea.argument.type(), eb.argument.type()) << ea.method;
        // The pointer form of any_cast gives null for a wrong type, so this chain finds the kind
        // that is held. An event with no argument matches none of them, and the type check above
        // is enough for it.
        if (auto* i = std::any_cast<int>(&ea.argument)) {
            EXPECT_EQ(*i, std::any_cast<int>(eb.argument));
        } else if (auto* f = std::any_cast<float>(&ea.argument)) {
            EXPECT_TRUE(SameBits(*f, std::any_cast<float>(eb.argument)));
        } else if (auto* s = std::any_cast<std::string>(&ea.argument)) {
            EXPECT_EQ(*s, std::any_cast<std::string>(eb.argument));
        }
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty text, which the quick reader refuses, so it shows up as a failed test.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ClipTextTest, EveryShippedClipReadsAsItsJsonDoes) {
    const auto clips = engine::Resources::ContentRoot() / "fighter" / "clips";
    int read = 0;
    // Takes every entry of the folder without looking at its extension, so only clips may be kept
    // there.
    for (const auto& entry : std::filesystem::directory_iterator(clips)) {
        const std::string text = ReadFile(entry.path());
        // Both readers get the file's name without its extension, to fall back on when the clip
        // has no name of its own.
        const std::string name = entry.path().stem().string();
        auto quick = ReadPlainClip(text, name);
        // the quick reader is the one that runs at start, so it must take every shipped clip
        ASSERT_TRUE(quick) << name;
        ExpectSameClip(*quick, *AnimationClip::FromJson(Json::parse(text), name), name);
        ++read;
    }
    // Without this an empty folder would pass, as the loop would have nothing to check.
    EXPECT_GT(read, 0);
}

TEST(ClipTextTest, ReadsWhatJsonReadsTheSameWay) {
    // No expected clips are written down: what JSON makes of each text is the right answer. The
    // strings are raw, so their spaces and line breaks are part of the input.
    const char* const texts[] = {
        // members in any order, unknown ones (nested too) passed over, spaces anywhere
        R"( { "comment" : {"a": [1, {"b": null}], "c": true} , "loop": true,
              "bones": { "b": [ {"time": 0.5, "rotation": [0, 1e1, -2.5E-1], "note": "x"} ],
                         "a": [ {"position": [1, 2, 3], "time": 0} ] },
              "name": "n" } )",
        // integers as JSON keeps them ("-0" is zero), keys out of order and at the same time
        R"({"name": "n", "bones": {"h": [{"time": 0.2, "rotation": [-0, 0, 90]},
                                          {"time": 0, "rotation": [0, 45, 0]},
                                          {"time": 0.2, "rotation": [10, 0, 0]},
                                          {"time": 0.1, "rotation": [0, 350, 0]}]}})",
        // a bone without keys adds no curve; events sorted by time, each argument kind
        R"({"name": "n", "length": 2, "bones": {"e": []},
            "events": [{"time": 1.5, "method": "B", "float": -0.25},
                       {"time": 0.5, "method": "A", "int": -7},
                       {"time": 0.5, "method": "C", "string": "Punch"},
                       {"time": 2, "method": "D"}]})",
    };
    for (const char* text : texts) {
        auto quick = ReadPlainClip(text, "fallback");
        // The quick reader must take these itself; a refusal would be harmless when loading but
        // would leave nothing to compare.
        ASSERT_TRUE(quick) << text;
        ExpectSameClip(*quick, *AnimationClip::FromJson(Json::parse(text), "fallback"), text);
    }
}

TEST(ClipTextTest, LeavesToJsonWhatItIsNotSureOf) {
    // A refusal does not mean the text is wrong. Some of these are valid JSON, such as the escape;
    // some are not, such as the trailing comma; others break a clip's own rules, such as an event
    // at 2 in a clip of length 1. The long integer lies above 2^53, beyond which a double cannot
    // hold every integer.
    const char* const texts[] = {
        R"({"name": "n\u0041"})",                           // an escape
        R"({"name": "n", "name": "m"})",                    // a member twice
        R"({"name": "n", "bones": {"h": [], "h": []}})",    // a bone twice
        R"({"name": "n", "loop": true,})",                  // a trailing comma
        R"({"name": "n"} x)",                               // something after the clip
        R"({"name": "n", "length": 012})",                  // a leading zero
        R"({"name": "n", "length": 1234567890123456789})",  // an integer past a double's digits
        R"({"name": "n", "length": 1e999})",                // out of range
        R"({"name": "n", "bones": {"h": [{"time": -1, "rotation": [0, 0, 0]}]}})",
        R"({"name": "n", "bones": {"h": [{"time": 0}]}})",
        R"({"name": "n", "events": [{"time": 0, "method": "M", "int": 1.5}]})",
        R"({"name": "n", "events": [{"time": 0, "method": "M", "int": 1, "string": "s"}]})",
        R"({"name": "n", "length": 1, "events": [{"time": 2, "method": "M"}]})",
        R"({"name": ""})",
        R"([1, 2])",
        "",
    };
    for (const char* text : texts)
        EXPECT_FALSE(ReadPlainClip(text, "fallback")) << text;
}

// A clip the quick reader leaves alone still loads through JSON, and a broken one is still
// reported once with the reason.
TEST(ClipTextTest, LoadFallsBackToJson) {
    const auto dir = std::filesystem::temp_directory_path() / "tavrik_clip_text_test";
    // The folder's name is fixed, so files left by an earlier run that stopped halfway are cleared
    // first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary that ends with this statement, so the file is written out and
    // closed before anything loads it.
    std::ofstream(dir / "Test_escaped.json")
        << R"({"name": "W\u0061ve", "bones": {"hips": [{"time": 0.5, "rotation": [0, 10, 0]}]}})";
    std::ofstream(dir / "Test_twice.json") << R"({"name": "a", "name": "b"})";
    engine::Resources::SetContentRoot(dir);
    // Clips kept from earlier tests must go, so that the loads below really read this folder.
    AnimationClip::ClearCache();

    auto escaped = AnimationClip::Load("Test_escaped");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->Name(), "Wave");
    auto twice = AnimationClip::Load("Test_twice");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->Name(), "b");  // JSON keeps the last

    std::ofstream(dir / "Test_broken.json") << R"({"name": "c", "bones": {"h": [{"time": -1}]}})";
    engine::Resources::SetContentRoot(dir);
    // The capture starts only now, so warnings from the earlier loads are not in the count.
    engine::LogCapture log;
    // Loaded twice on purpose: both calls fail, but the second must not add another warning.
    EXPECT_FALSE(AnimationClip::Load("Test_broken"));
    EXPECT_FALSE(AnimationClip::Load("Test_broken"));
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_NE(log.Lines()[0].text.find("negative time"), std::string::npos);

    // The cache and the content root are shared by the whole process, so both are reset for the
    // tests that follow, and the folder goes last, when nothing points to it any more.
    AnimationClip::ClearCache();
    engine::Resources::SetContentRoot({});
    std::filesystem::remove_all(dir);
}

}  // namespace
