/*
 * Loads the stage content through the game's own loaders and checks the links between the pieces:
 * looks to models, icons to bonus objects, arenas to walls, boxes to their animation. The tests
 * run over directories and setting tables instead of fixed lists, so newly added content is
 * covered without a change here. Each test starts from a booted level 1, and on the way out the
 * captured log is searched, so a loader that merely logs a problem fails the test as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "game/scenes/BreakWallLook.h"
#include "game/scenes/BreakWallTemplate.h"
#include "game/scenes/ContentIcon.h"
#include "game/scenes/FighterTemplate.h"
#include "game/scenes/ItemBoxTemplate.h"
#include "game/scenes/StageObjectBuilder.h"
#include "game/stage/BreakWallNotFracture.h"
#include "game/stage/BreakWall_CrackObj.h"
#include "game/tables/ShapeModel.h"
#include "game/tables/StageArena.h"
#include "game/tables/StageType.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/render/Material.h"
#include "tests/game/stage/StageFixture.h"

using namespace TavrikBattle;
namespace fs = std::filesystem;

namespace {

// The designer files of the walls, bonus objects and item boxes: they load, every name in them
// refers to something, and what is built from them is whole. Nothing is logged on the way.
class StageContentTest : public StageFixture {
protected:
    // Boot also starts the log capture that TearDown reads, so it has to run before each test
    // body.
    void SetUp() override { Boot(1); }
    // The lines are read before the base TearDown, which drops the capture. Whatever is not at
    // Info level counts as a failure.
    void TearDown() override {
        for (const auto& l : logs->Lines())
            if (l.level != engine::LogLevel::Info) ADD_FAILURE() << "content logged: " << l.text;
        StageFixture::TearDown();
    }
    // An empty name means that no effect is wanted and passes. A missing effect is recorded
    // without ending the test, so one run reports all the bad names.
    static void ExpectEffect(const std::string& name) {
        if (name.empty()) return;
        EXPECT_TRUE(FighterTemplate::EffectPrefab(name)) << "effect " << name;
    }
};

TEST_F(StageContentTest, EveryBreakableLookNamesItsModelCracksAndEffects) {
    int looks = 0;
    for (const auto& entry :
         fs::directory_iterator(engine::Resources::ContentRoot() / "stages" / "breakables")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // rfind with position 0 matches only at the start of the name, which makes it a prefix
        // test. It has to hold before the cut below.
        ASSERT_EQ(name.rfind("Break_", 0), 0u) << "Break_<model>";
        // "Break_" is six characters long, so a file named Break_X is checked against the model X.
        const std::string model = name.substr(6);
        auto shape = ShapeModel::Load(model);
        ASSERT_NE(shape, nullptr);
        auto json = engine::Resources::LoadJson(name);
        ASSERT_TRUE(json.has_value());
        BreakWallLook look;
        ASSERT_NO_THROW(look = BreakWallLook::FromJson(*json, name));
        ++looks;
        // Only the Fracture kind is required to have Broken pieces; other kinds may leave them
        // out.
        if (look.WallKind == BreakWallLook::Kind::Fracture) {
            EXPECT_FALSE(shape->Broken.empty()) << "a wall that falls apart needs its pieces";
        }
        // Crack model and crack material are optional: an empty name is skipped, a given one must
        // load.
        if (!look.CrackModel.empty()) {
            EXPECT_NE(ShapeModel::Load(look.CrackModel), nullptr);
        }
        if (!look.CrackMaterial.empty()) {
            EXPECT_NE(render::Material::Load(look.CrackMaterial), nullptr);
        }
        // Part names are matched exactly against the model's own Parts, so renaming a part in the
        // model breaks the look that names it.
        for (const std::string& part : look.CrackParts) {
            bool found = false;
            for (const auto& p : shape->Parts)
                found |= p.Name == part;
            EXPECT_TRUE(found) << "part " << part;
        }
        for (const std::string& fx :
             {look.CrackEffect, look.BreakEffect, look.ShockEffect, look.Effect})
            ExpectEffect(fx);
    }
    // Guards against an empty pass: with no files in the directory the loop would check nothing
    // and still succeed.
    EXPECT_GE(looks, 7);
}

// The tally of a bonus level shows the objects the enemy smashed: each arena's tally icon is
// the icon of its bonus objects' model.
TEST_F(StageContentTest, EveryArenasTallyIconShowsItsBonusObjects) {
    const StageSetting& stages = *StageSetting::Instance();
    for (int i = 0; i < kStageTypeCount; ++i) {
        const BonusBreakObjectSetting& bonus =
            stages.StagePrefabSettingList[i].BonusBreakObjectSetting;
        SCOPED_TRACE(stages.StagePrefabSettingList[i].StagePrefab);
        auto json = engine::Resources::LoadJson(bonus.BonusBreakObjectIcon);
        ASSERT_TRUE(json.has_value());
        const ContentIcon icon = ContentIcon::FromJson(*json, bonus.BonusBreakObjectIcon);
        // Both sides are compared with the one icon, so the left and right objects of an arena
        // must share a model.
        EXPECT_EQ(icon.Model, bonus.BonusBrwakObjectR);
        EXPECT_EQ(icon.Model, bonus.BonusBrwakObjectL);
    }
}

TEST_F(StageContentTest, EveryArenaBuildsItsWallsAndBonusObjects) {
    const StageSetting& stages = *StageSetting::Instance();
    // Models already built, across all arenas. When left and right name the same model, or two
    // arenas share one, insert reports false and the repeat is skipped.
    std::set<std::string> built;
    for (int i = 0; i < kStageTypeCount; ++i) {
        const StagePrefabSettingItem& item = stages.StagePrefabSettingList[i];
        SCOPED_TRACE(item.StagePrefab);
        const BonusBreakObjectSetting& bonus = item.BonusBreakObjectSetting;
        for (const std::string& model : {bonus.BonusBrwakObjectL, bonus.BonusBrwakObjectR}) {
            if (!built.insert(model).second) continue;
            engine::Prefab prefab = BreakWallTemplate::BonusObject(model);
            ASSERT_TRUE(prefab) << model;
            engine::GameObject* go = prefab.Instantiate({30, 1, 0}, {});
            auto* wall = go->GetComponent<BreakWall>();
            ASSERT_NE(wall, nullptr);
            EXPECT_NE(wall->WallObject.Get(), nullptr);
            EXPECT_NE(wall->_shockEF.Get(), nullptr);
            // The cast tells the two sorts of wall apart: a BreakWallNotFracture may lack the
            // broken object and the crack model, any other BreakWall must have both.
            if (!dynamic_cast<BreakWallNotFracture*>(wall)) {
                EXPECT_TRUE(wall->BreakedWallObject) << model << " falls apart";
                EXPECT_NE(wall->_crackModel.Get(), nullptr) << model << " bursts with an effect";
            }
            for (physics::Collider* c : go->GetComponents<physics::Collider>())
                EXPECT_TRUE(c->IsTrigger()) << "the enemy flies through " << model;
        }
        auto arena = StageArena::Load(item.StagePrefab);
        ASSERT_NE(arena, nullptr);
        engine::GameObject* stage = arena->MakePrefab().Instantiate();
        // Furnish returns how many walls it put up. An arena whose name contains "5Wall" must give
        // 2, for its left and right side, and every other arena 0.
        const int walls = StageObjectBuilder::Furnish(*stage);
        EXPECT_EQ(walls,
                  ToString(static_cast<StageType>(i)).find("5Wall") != std::string::npos ? 2 : 0);
    }
}

// The scene load prepares the level's arena before the bout (StageObjectBuilder::Prepare); the
// same seed gives the same bout only while that preparation makes no object (so no body joins
// the physics world early) and draws no random number. Bonus levels prepare their objects too.
TEST_F(StageContentTest, PreparingALevelMakesNoObjectAndDrawsNoRandomNumber) {
    // Counted once, before the first level, so an object left behind by any level also fails the
    // levels after it.
    const size_t objects = rt->Objects().size();
    for (int level = 1; level <= 30; ++level) {
        SCOPED_TRACE(level);
        // The draw after Prepare is compared with the first draw from a fresh seed of 7. If
        // Prepare took one number, `next` would be the second of the sequence and the two would
        // differ.
        engine::Random::InitState(7);
        StageObjectBuilder::Prepare(level);
        const float next = engine::Random::Value();
        engine::Random::InitState(7);
        EXPECT_EQ(next, engine::Random::Value());
        EXPECT_EQ(rt->Objects().size(), objects);
    }
}

TEST_F(StageContentTest, ItemBoxesHangOnArenasThatExistAndOpenAsTheyShould) {
    const ItemBoxTemplate& boxes = ItemBoxTemplate::Instance();
    EXPECT_FALSE(boxes.Arenas.empty());
    // Arenas maps an arena's name to the boxes hung in it; the name must load as a StageArena or
    // its boxes would never appear.
    for (const auto& [arena, placements] : boxes.Arenas) {
        EXPECT_NE(StageArena::Load(arena), nullptr) << arena;
        for (const auto& p : placements) {
            EXPECT_GT(p.Coins, 0) << arena;
            EXPECT_LT(std::abs(p.Position.x), 14.0f) << arena << ": over the stage";
            EXPECT_GT(p.Position.y, 2.0f) << arena << ": above the fighters' heads";
        }
    }
    for (const std::string& model : {boxes.Box, boxes.Lid, boxes.Balloon, boxes.Rope})
        EXPECT_NE(ShapeModel::Load(model), nullptr) << model;
    for (const std::string& fx : {boxes.BalloonEffect, boxes.HitEffect, boxes.BoxEffect})
        ExpectEffect(fx);
    auto controller = anim::AnimatorController::Load(boxes.Controller);
    ASSERT_NE(controller, nullptr);
    EXPECT_GE(controller->FindParameter("Open"), 0);
    // The index is used on States() below, so a negative result has to end the test first.
    const int open = controller->FindState("Open");
    ASSERT_GE(open, 0);
    std::set<std::string> events;
    for (const auto& e : controller->States()[open].clip->Events())
        events.insert(e.method);
    // Compared as whole sets: a missing, renamed or additional event fails, while the same event
    // fired twice in the clip does not show.
    EXPECT_EQ(events, (std::set<std::string>{"PlayBoxEffect", "DisplayCoins"}));
}

}  // namespace
