/*
 * Checks that the fighter rig in the content loads, that a broken rig is refused with a message
 * naming the place, and that both animator controllers fit the skeleton built from it. The first
 * two work on the JSON alone. The last builds a whole fighter and then walks the states of the
 * default and the shield controller, comparing curve paths and clip events with what the fighter
 * has and listens for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/scenes/FighterRig.h"
#include "game/scenes/FighterTemplate.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PreferenceStore.h"

using namespace TavrikBattle;
using engine::Json;

namespace {

// Gives each caller its own copy, which it may change freely. A missing resource fails the test
// here and yields an empty object, so the caller can still go on.
Json ContentRig() {
    auto json = engine::Resources::LoadJson(FighterRig::kResourceName);
    EXPECT_TRUE(json.has_value());
    return json ? *json : Json::object();
}

// An empty string means the rig was accepted; otherwise it is the text of the exception thrown by
// the reader.
std::string ErrorOf(const Json& json) {
    try {
        FighterRig::FromJson(json);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(FighterRigTest, TheContentRigReadsAsTheFighterOfBothSides) {
    engine::Log::SetConsole(false);
    auto rig = FighterRig::Load();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->Bodies.size(), 11u);
    EXPECT_EQ(rig->Anchors.size(), 5u);
    EXPECT_EQ(rig->EnemyAttacks.size(), 11u);
    EXPECT_EQ(rig->BonePath("Chest"), "ScaleRoot/Model/Hips/Spine/Chest");
    // An unknown bone gives an empty path and not an error, so callers must check for it.
    EXPECT_EQ(rig->BonePath("nothing"), "");
    // The same shared object comes back on the second load, so a rig must be treated as read-only
    // by those who hold it.
    EXPECT_EQ(FighterRig::Load(), rig);  // read once
    EXPECT_EQ(FighterRig::Load("NoSuchRig"), nullptr);
}

TEST(FighterRigTest, MistakesInTheRigAreNamedWhereTheyAre) {
    struct Case {
        const char* what;
        // Applies one mistake to a fresh copy of the content rig, so each case breaks a single
        // rule and the others still hold.
        std::function<void(Json&)> edit;
        const char* message;
    };
    // The messages are looked for as parts of the reported text, so an entry may give only the
    // path of the member. Order matters in the rig: bones and bodies may refer only to entries
    // listed before them, and a limb takes one anchor.
    const Case cases[] = {
        {"unknown member", [](Json& j) { j["colour"] = 1; }, "FighterRig.colour: unknown member"},
        {"parent after child", [](Json& j) { j["bones"][1]["parent"] = "Chest"; },
         "FighterRig.bones[1].parent: expected a bone listed before it"},
        {"body on no bone", [](Json& j) { j["bodies"][2]["bone"] = "Tail"; },
         "FighterRig.bodies[2].bone: expected one of the bones"},
        {"joint to a later body", [](Json& j) { j["bodies"][1]["joint"]["connectedTo"] = "Head"; },
         "FighterRig.bodies[1].joint.connectedTo: expected a body listed before it"},
        {"no mass", [](Json& j) { j["bodies"][0].erase("mass"); }, "FighterRig.bodies[0].mass"},
        {"odd shape", [](Json& j) { j["bodies"][0]["collider"]["shape"] = "cone"; },
         "FighterRig.bodies[0].collider.shape: expected box, sphere or capsule"},
        {"two anchors on a limb", [](Json& j) { j["anchors"][1]["id"] = "Head"; },
         "FighterRig.anchors[1].id: expected a limb without an anchor yet"},
        {"anchor without attack", [](Json& j) { j["anchors"][0]["attack"] = "AtkTail"; },
         "FighterRig.anchors[0].attack"},
        {"unknown enemy attack", [](Json& j) { j["enemyAttacks"][3] = "AtkTail"; },
         "FighterRig.enemyAttacks"},
        {"no weak point",
         [](Json& j) {
             // A single remaining weak point would satisfy the rule, so the mark has to be cleared
             // on each defence volume.
             for (auto& d : j["defence"])
                 d["weakPoint"] = false;
         },
         "at least one weak point"},
        {"odd site", [](Json& j) { j["defence"][0]["site"] = "Elbow"; },
         "FighterRig.defence[0].site"},
        {"hips without a body", [](Json& j) { j["ragdoll"]["hips"] = "Spine"; },
         "FighterRig.ragdoll.hips"},
        {"a bonus launch weaker than its force",
         [](Json& j) { j["ragdoll"]["bonusLaunchPow"] = 0.5; },
         "FighterRig.ragdoll.bonusLaunchPow: expected 1 or more"},
        {"a wobble that cannot bend", [](Json& j) { j["looks"]["wobble"]["amplitude"] = 0; },
         "FighterRig.looks.wobble.amplitude: expected a number above 0"},
    };
    // The unedited rig must be accepted first; otherwise the errors below could come from the
    // content and not from the edits.
    EXPECT_EQ(ErrorOf(ContentRig()), "");
    for (const Case& c : cases) {
        Json json = ContentRig();
        c.edit(json);
        EXPECT_NE(ErrorOf(json).find(c.message), std::string::npos)
            << c.what << ": " << ErrorOf(json);
    }
}

// Every clip of both controllers animates bones the template has, and carries the events the
// body and the enemy controller listen for.
TEST(FighterRigTest, TheControllersClipsFitTheSkeletonAndCallTheirHooks) {
    engine::Log::SetConsole(false);
    // The in-memory store is opened before the fighter is built, so the test neither reads nor
    // changes saved preferences.
    prefs::PlayerPrefs::OpenInMemory();
    auto rig = FighterRig::Load();
    ASSERT_TRUE(rig);
    engine::Runtime rt;
    engine::GameObject* root = engine::GameObject::Create("Fighter");
    {
        engine::Runtime::BuildScope scope;
        FighterTemplate::Build(*root, 1, *rig);
    }
    // State names that both controllers must have. A controller lacking one would only show it
    // when the fighter tries to play that state.
    const char* required[] = {
        "idle",        "punch_high_L",         "punch_high_R",       "kick_high_L", "kick_high_R",
        "attack_head", "damage_high",          "damage_middle",      "damage_low",  "dead",
        "Grounded",    "GetUp.GetUpFromBelly", "GetUp.GetUpFromBack"};
    for (const std::string& name : {rig->DefaultController, rig->ShieldController}) {
        auto controller = anim::AnimatorController::Load(name);
        ASSERT_TRUE(controller) << name;
        EXPECT_GE(controller->FindParameter("Speed"), 0);
        for (const char* state : required)
            EXPECT_GE(controller->FindState(state), 0) << name << " " << state;
        for (const anim::AnimatorState& state : controller->States()) {
            ASSERT_TRUE(state.clip) << state.name;
            // Curves name their bones by a path from the fighter's root, so a renamed or moved
            // bone would leave its curve with no target.
            for (const auto& curve : state.clip->Curves())
                EXPECT_NE(root->transform()->Find(curve.path), nullptr)
                    << state.name << ": " << curve.path;
            // Tells whether the clip has an event with this method and argument. An int or a
            // string must match in type and value; an empty argument asks for the method name
            // alone.
            auto has = [&](const std::string& method, const std::any& arg) {
                for (const anim::AnimationEvent& e : state.clip->Events()) {
                    if (e.method != method) continue;
                    if (const auto* i = std::any_cast<int>(&arg)) {
                        // The pointer form of any_cast gives null for another type and does not
                        // throw, so events with other arguments are simply passed over.
                        if (std::any_cast<int>(&e.argument) &&
                            *std::any_cast<int>(&e.argument) == *i)
                            return true;
                    } else if (const auto* s = std::any_cast<std::string>(&arg)) {
                        if (std::any_cast<std::string>(&e.argument) &&
                            *std::any_cast<std::string>(&e.argument) == *s)
                            return true;
                    } else {
                        return true;
                    }
                }
                return false;
            };
            // Both get-up clips must send the two messages to the root; without the second one the
            // fighter would not be told that it is up again.
            if (state.name.rfind("GetUp.", 0) == 0) {
                EXPECT_TRUE(has("SendMessageRoot", std::string("OnAnimationEventGatup")))
                    << state.name;
                EXPECT_TRUE(has("SendMessageRoot", std::string("OnAnimationEventGatupComplete")))
                    << state.name;
                EXPECT_GE(state.speedParameter, 0) << state.name;
            }
            if (state.name.rfind("Attack", 0) == 0) {
                // The digits follow the six letters of the prefix, so Attack07 gives 7. The match
                // is case-sensitive, which keeps attack_head out.
                const int n = std::stoi(state.name.substr(6));
                EXPECT_TRUE(has("EnableAtkHit", n)) << state.name;
                const bool weaponSwing = n >= 4 && n <= 9;  // weapon n - 4 swings in this state
                // Compared with equality so that it fails both ways: a swing without the hook, and
                // a hook in a state where no weapon swings.
                EXPECT_EQ(has("EnableWeaponAtkHit", {}), weaponSwing) << state.name;
                EXPECT_EQ(has("InvalidWeaponAtkHit", {}), weaponSwing) << state.name;
            }
        }
    }
    prefs::PlayerPrefs::Close();
}

}  // namespace
