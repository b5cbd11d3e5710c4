/*
 * Reads animator controllers from JSON written into a temporary content folder and checks the
 * parsed states, parameters and transitions, or the reason for refusal. States and transition ends
 * are referred to by index in file order, so the expected numbers below follow the order in the
 * JSON. Named clips are resolved through the clip cache, which is why the fixture prepares clip
 * files and clears both caches around each test. Load reads by resource name and keeps the result,
 * while the refusal cases go straight to FromJson.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using namespace anim;
using engine::Json;

namespace {

// A content folder of its own, with the clip files a controller refers to.
class AnimatorControllerTest : public ::testing::Test {
protected:
    // one folder per test: ctest runs the tests of this suite side by side
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tavrik_anim_controller_test-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "clips");
        Write(
            "clips/Test_idle.json",
            R"({"loop": true, "length": 1, "bones": {"hips": [{"time": 0, "rotation": [0, 0, 0]}]}})");
        Write("clips/Test_punch.json",
              R"({"length": 0.4, "bones": {"hips": [{"time": 0, "rotation": [0, 90, 0]}]}})");
        engine::Resources::SetContentRoot(dir);
        // Both caches outlive a test and are keyed by name, so a stale entry would hide the files
        // just written.
        AnimationClip::ClearCache();
        AnimatorController::ClearCache();
    }
    void TearDown() override {
        AnimationClip::ClearCache();
        AnimatorController::ClearCache();
        engine::Resources::SetContentRoot({});
        std::filesystem::remove_all(dir);
    }
    // `path` is relative to the content root and its folder must exist already. The temporary
    // stream closes at the end of the statement, so the file is complete before it is loaded.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(dir / path) << text;
    }
};

TEST_F(AnimatorControllerTest, ReadsTheDesignerFormat) {
    Write("Test_Fighter.json", R"({
        "defaultState": "idle",
        "parameters": [
            { "name": "Speed", "type": "float", "default": 2.0 },
            { "name": "Grounded", "type": "bool", "default": true },
            { "name": "Open", "type": "trigger" }
        ],
        "states": [
            { "name": "punch_high_L", "clip": "Test_punch", "speed": 1.5 },
            { "name": "idle", "clip": "Test_idle" },
            { "name": "GetUp.GetUpFromBelly", "speedParameter": "Speed",
              "clip": { "length": 2, "bones": { "hips": [ { "time": 0, "rotation": [90, 0, 0] } ] } } },
            { "name": "Attack00", "behaviours": ["AttackStateBehaviour"] }
        ],
        "transitions": [
            { "from": "punch_high_L", "to": "idle", "exitTime": 1.0, "duration": 0.2 },
            { "from": "*", "to": "Attack00", "offset": 0.1,
              "conditions": [ { "parameter": "Open" },
                              { "parameter": "Speed", "mode": "greater", "threshold": 0.5 } ] }
        ]
    })");
    auto c = AnimatorController::Load("Test_Fighter");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Name(), "Test_Fighter");
    ASSERT_EQ(c->States().size(), 4u);
    // idle is the second state listed, so this also shows that the default is not simply the
    // first.
    EXPECT_EQ(c->DefaultState(), 1);
    EXPECT_EQ(c->States()[0].clip, AnimationClip::Load("Test_punch"));  // shared, not copied
    EXPECT_FLOAT_EQ(c->States()[0].speed, 1.5f);

    // A grouped state is found by the part after the dot as well as by its full path, and keeps a
    // hash for each.
    const int belly = c->FindState("GetUpFromBelly");
    ASSERT_EQ(belly, 2);
    EXPECT_EQ(c->FindState("GetUp.GetUpFromBelly"), belly);
    EXPECT_EQ(c->States()[belly].shortNameHash, StringToHash("GetUpFromBelly"));
    EXPECT_EQ(c->States()[belly].fullPathHash, StringToHash("GetUp.GetUpFromBelly"));
    EXPECT_EQ(c->States()[belly].speedParameter, c->FindParameter("Speed"));
    // Speed defaults to 2 and drives this state, yet the length stays the clip's own 2 s: playback
    // speed is not divided in.
    EXPECT_FLOAT_EQ(c->States()[belly].Length(), 2.0f);
    EXPECT_FLOAT_EQ(c->States()[3].Length(), 1.0f);  // no clip: one second per pass
    ASSERT_EQ(c->States()[3].behaviours.size(), 1u);
    // Just the name is kept here; an animator looks it up in the registry when the controller is
    // set.
    EXPECT_EQ(c->States()[3].behaviours[0].name, "AttackStateBehaviour");

    EXPECT_FLOAT_EQ(c->Parameters()[0].defaultFloat, 2.0f);
    EXPECT_TRUE(c->Parameters()[1].defaultBool);
    EXPECT_EQ(c->Parameters()[2].type, AnimatorControllerParameterType::Trigger);

    ASSERT_EQ(c->Transitions().size(), 2u);
    const auto& t0 = c->Transitions()[0];
    EXPECT_EQ(t0.from, 0);
    EXPECT_EQ(t0.to, 1);
    EXPECT_TRUE(t0.hasExitTime);
    EXPECT_FLOAT_EQ(t0.duration, 0.2f);
    const auto& t1 = c->Transitions()[1];
    // "*" is stored as a marker in place of a state index.
    EXPECT_EQ(t1.from, AnimatorStateTransition::kAnyState);
    EXPECT_FALSE(t1.hasExitTime);
    EXPECT_FLOAT_EQ(t1.offset, 0.1f);
    ASSERT_EQ(t1.conditions.size(), 2u);
    // No "mode" was given for the trigger; it defaults to If.
    EXPECT_EQ(t1.conditions[0].mode, AnimatorConditionMode::If);
    EXPECT_EQ(t1.conditions[1].mode, AnimatorConditionMode::Greater);

    EXPECT_EQ(AnimatorController::Load("Test_Fighter"), c);  // cached
}

TEST_F(AnimatorControllerTest, AMissingClipLeavesItsStateEmptyWithAWarning) {
    Write("Test_Lost.json", R"({"states": [{"name": "idle", "clip": "Test_nowhere"}]})");
    engine::LogCapture log;
    auto c = AnimatorController::Load("Test_Lost");
    ASSERT_TRUE(c);
    // A lost clip does not sink the controller; the state stays, with a null clip.
    EXPECT_FALSE(c->States()[0].clip);
    // At least one: the clip loader warns by itself, and the controller may add its own.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(AnimatorControllerTest, MalformedControllersAreRejectedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each entry is meant to trip one check. "a." has nothing after the dot to serve as a short
    // name; a transition without "from" still gets as far as its conditions; and the last entry
    // shows that errors inside an inline clip surface here too.
    const Case cases[] = {
        {R"({"states": []})", "has no states"},
        {R"({"states": [{"clip": "Test_idle"}]})", "has no \"name\""},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "declared twice"},
        {R"({"states": [{"name": "a."}]})", "bad state name"},
        {R"({"states": [{"name": "a"}], "defaultState": "b"})", "no state 'b'"},
        {R"({"parameters": [{"name": "x", "type": "int"}], "states": [{"name": "a"}]})",
         "expected float, bool or trigger"},
        {R"({"states": [{"name": "a", "speedParameter": "Speed"}]})", "not a float parameter"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
         "no state 'b'"},
        {R"({"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b"}]})",
         "neither an exit time nor a condition"},
        {R"({"states": [{"name": "a"}], "transitions": [{"to": "a",
             "conditions": [{"parameter": "Go"}]}]})",
         "unknown parameter 'Go'"},
        {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "a"}],
             "transitions": [{"to": "a", "conditions": [{"parameter": "Go", "mode": "less"}]}]})",
         "does not suit its type"},
        {R"({"parameters": [{"name": "Go", "type": "bool"}], "states": [{"name": "a"}],
             "transitions": [{"to": "a", "conditions": [{"parameter": "Go", "mode": "is"}]}]})",
         "expected if, ifNot, greater or less"},
        {R"({"states": [{"name": "a", "clip": {"loop": 1}}]})", "\"loop\" is not true or false"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(Json::parse(c.json), "Bad");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            // Matching a fragment ties the case to its reason, since some other refusal could
            // throw the same exception type.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.json << " -> " << e.what();
        }
    }
}

}  // namespace
