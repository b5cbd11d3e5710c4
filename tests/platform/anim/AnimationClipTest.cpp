/*
 * Checks the name hash and the animation clip by themselves, with no animator or runtime stepping
 * them. Clips are built key by key or parsed from JSON; the static samplers then work on a single
 * bone curve, which Curve first looks up in the clip by path. A sampler writes its result through
 * an out parameter and returns whether the curve had keys of that kind. The loading test uses the
 * content root and the clip cache, which outlive a test, so it resets both at the end.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StringToHash.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using namespace anim;
using engine::Json;
using engine::Quaternion;
using engine::Vector3;

namespace {

float AngleBetween(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b);
}

// Throws on an unknown path, so a misspelt bone fails the test at once. The result is a reference,
// not a copy: fetch it after the last key has been added.
const AnimationClip::BoneCurve& Curve(const AnimationClip& clip, const std::string& path) {
    for (const auto& c : clip.Curves())
        if (c.path == path) return c;
    throw std::runtime_error("no curve " + path);
}

TEST(StringToHashTest, IsCrc32AndStable) {
    EXPECT_EQ(StringToHash(""), 0);
    // CRC-32 check value of "123456789"
    EXPECT_EQ(static_cast<uint32_t>(StringToHash("123456789")), 0xCBF43926u);
    // static_assert makes the hash run at compile time, so it has to stay constexpr, and a literal
    // and a string_view must agree.
    static_assert(StringToHash("idle") == StringToHash(std::string_view("idle")));
    // The group prefix is hashed too, so a short name and its full path are two different keys.
    EXPECT_NE(StringToHash("GetUpFromBelly"), StringToHash("GetUp.GetUpFromBelly"));
}

TEST(AnimationClipTest, RotationInterpolatesAlongTheShortestArc) {
    AnimationClip clip("turn");
    clip.AddRotationKey("hips", 0.0f, Vector3{0, 0, 0});
    clip.AddRotationKey("hips", 1.0f, Vector3{0, 90, 0});
    // 350 to 10 degrees is a 20-degree turn through 0. Interpolating the raw numbers instead would
    // give 180 at the halfway point.
    clip.AddRotationKey("spine", 0.0f, Vector3{0, 350, 0});
    clip.AddRotationKey("spine", 1.0f, Vector3{0, 10, 0});

    Quaternion q;
    ASSERT_TRUE(AnimationClip::SampleRotation(Curve(clip, "hips"), 0.5f, q));
    EXPECT_NEAR(AngleBetween(q, Quaternion::Euler(0, 45, 0)), 0, 0.01f);
    ASSERT_TRUE(AnimationClip::SampleRotation(Curve(clip, "spine"), 0.5f, q));
    EXPECT_NEAR(AngleBetween(q, Quaternion::Identity()), 0, 0.01f);  // through 0, not 180
    ASSERT_TRUE(AnimationClip::SampleRotation(Curve(clip, "spine"), 0.25f, q));
    EXPECT_NEAR(AngleBetween(q, Quaternion::Euler(0, 355, 0)), 0, 0.01f);
}

TEST(AnimationClipTest, KeysHoldOutsideTheirRangeAndPositionsAreLinear) {
    AnimationClip clip("move");
    clip.AddPositionKey("hips", 1.0f, Vector3{2, 0, 0});  // added out of order on purpose
    clip.AddPositionKey("hips", 0.5f, Vector3{0, 0, 0});
    const auto& curve = Curve(clip, "hips");
    Vector3 p;
    struct Case {
        float t;
        float x;
    };
    // 0.75 lies halfway between the keys at 0.5 and 1.0, so x is halfway between 0 and 2. Times
    // 0.0 and 3.0 fall outside and take the nearest key's value.
    for (Case c : {Case{0.0f, 0}, Case{0.5f, 0}, Case{0.75f, 1}, Case{1.0f, 2}, Case{3.0f, 2}}) {
        ASSERT_TRUE(AnimationClip::SamplePosition(curve, c.t, p));
        EXPECT_NEAR(p.x, c.x, 1e-5f) << "t=" << c.t;
    }
    Quaternion q;
    EXPECT_FALSE(AnimationClip::SampleRotation(curve, 0.5f, q));  // position-only curve
}

TEST(AnimationClipTest, ClipTimeWrapsWhenLoopingAndHoldsOtherwise) {
    AnimationClip loop("loop", 1.0f, true);
    AnimationClip once("once", 1.0f, false);
    struct Case {
        double stateTime;
        float looped;
        float held;
    };
    // With a length of 1 s, a state time of 3.5 is halfway into the fourth pass, giving 0.5 when
    // looping and the end, 1.0, when not. A negative time must come out as 0 from both.
    for (Case c : {Case{0.25, 0.25f, 0.25f}, Case{1.25, 0.25f, 1.0f}, Case{3.5, 0.5f, 1.0f},
                   Case{-1, 0, 0}}) {
        EXPECT_NEAR(loop.ClipTime(c.stateTime), c.looped, 1e-5f) << c.stateTime;
        EXPECT_NEAR(once.ClipTime(c.stateTime), c.held, 1e-5f) << c.stateTime;
    }
}

TEST(AnimationClipTest, LengthFollowsTheLastKeyOrEventUnlessGiven) {
    AnimationClip clip("c");
    EXPECT_FLOAT_EQ(clip.Length(), AnimationClip::kMinLength);  // a pose lasts one frame
    clip.AddRotationKey("hips", 0.4f, Vector3{});
    EXPECT_FLOAT_EQ(clip.Length(), 0.4f);
    clip.AddEvent(AnimationEvent::Call(0.6f, "End"));
    EXPECT_FLOAT_EQ(clip.Length(), 0.6f);
    clip.SetLength(2.0f);
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
}

TEST(AnimationClipTest, ReadsTheDesignerFormat) {
    const Json json = Json::parse(R"({
        "name": "punch_high_L", "length": 0.4, "loop": false,
        "bones": {
            "hips/spine": [
                { "time": 0.4, "rotation": [0, 0, 0] },
                { "time": 0.0, "rotation": [0, 90, 0], "position": [0, 1, 0] }
            ]
        },
        "events": [
            { "time": 0.3, "method": "PlaySound", "string": "Punch" },
            { "time": 0.1, "method": "EnableAtkHit", "int": 2 },
            { "time": 0.2, "method": "SetTimeScale", "float": 0.5 },
            { "time": 0.4, "method": "DisableAtkHit" }
        ]
    })");
    // The keys and events above are listed out of time order, so the index checks below also prove
    // the sorting.
    auto clip = AnimationClip::FromJson(json);
    EXPECT_EQ(clip->Name(), "punch_high_L");
    EXPECT_FLOAT_EQ(clip->Length(), 0.4f);
    EXPECT_FALSE(clip->Loop());
    const auto& curve = Curve(*clip, "hips/spine");
    // The entry at 0.0 has both a rotation and a position and feeds both lists, hence two rotation
    // keys but one position key.
    ASSERT_EQ(curve.rotation.size(), 2u);
    EXPECT_FLOAT_EQ(curve.rotation[0].time, 0.0f);  // sorted
    EXPECT_EQ(curve.position.size(), 1u);

    const auto& ev = clip->Events();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].method, "EnableAtkHit");
    EXPECT_EQ(std::any_cast<int>(ev[0].argument), 2);
    // any_cast throws unless the stored type matches exactly, so this also pins a float, not a
    // double, for the "float" field.
    EXPECT_FLOAT_EQ(std::any_cast<float>(ev[1].argument), 0.5f);
    EXPECT_EQ(std::any_cast<std::string>(ev[2].argument), "Punch");
    EXPECT_FALSE(ev[3].argument.has_value());
}

TEST(AnimationClipTest, MalformedClipsAreRejectedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each entry breaks a single rule, so the reason found can be put down to that rule.
    const Case cases[] = {
        {R"([1, 2])", "not a JSON object"},
        {R"({"bones": {}})", "has no name"},
        {R"({"name": "c", "length": -1})", "\"length\" is not positive"},
        {R"({"name": "c", "bones": {"hips": [{"rotation": [0, 0, 0]}]}})", "no numeric \"time\""},
        {R"({"name": "c", "bones": {"hips": [{"time": -1, "rotation": [0, 0, 0]}]}})",
         "negative time"},
        {R"({"name": "c", "bones": {"hips": [{"time": 0, "rotation": [0, 0]}]}})", "three numbers"},
        {R"({"name": "c", "bones": {"hips": [{"time": 0}]}})", "neither rotation nor position"},
        {R"({"name": "c", "events": [{"time": 0}]})", "has no \"method\""},
        {R"({"name": "c", "events": [{"time": 0, "method": "M", "int": 1.5}]})", "non-integer"},
        {R"({"name": "c", "events": [{"time": 0, "method": "M", "int": 1, "float": 2}]})",
         "more than one argument"},
        {R"({"name": "c", "length": 1, "events": [{"time": 2, "method": "M"}]})",
         "past the clip's end"},
    };
    for (const Case& c : cases) {
        try {
            AnimationClip::FromJson(Json::parse(c.json));
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.json << " -> " << e.what();
        }
    }
}

TEST(AnimationClipTest, LoadsByResourceNameOnceAndReportsMissingOnes) {
    const auto dir = std::filesystem::temp_directory_path() / "tavrik_anim_clip_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "clips");
    std::ofstream(dir / "clips" / "Test_wave.json")
        << R"({"loop": true, "bones": {"hips": [{"time": 0.5, "rotation": [0, 10, 0]}]}})";
    std::ofstream(dir / "clips" / "Test_broken.json") << R"({"loop": 3})";
    engine::Resources::SetContentRoot(dir);
    // Must come before the first Load: a clip cached earlier under the same name would be returned
    // without a look at this folder.
    AnimationClip::ClearCache();

    auto clip = AnimationClip::Load("Test_wave");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Test_wave");  // the resource name when the file has none
    EXPECT_TRUE(clip->Loop());
    EXPECT_EQ(AnimationClip::Load("Test_wave"), clip);  // cached

    // Unlike FromJson, Load reports failure with a null clip and a warning. The capture begins
    // after the good load, so it counts one warning for the missing file and one for the "loop"
    // that is a number.
    engine::LogCapture log;
    EXPECT_FALSE(AnimationClip::Load("Test_missing"));
    EXPECT_FALSE(AnimationClip::Load("Test_broken"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

    AnimationClip::ClearCache();
    engine::Resources::SetContentRoot({});
    std::filesystem::remove_all(dir);
}

}  // namespace
