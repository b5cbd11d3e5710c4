/*
 * Checks the catalogue of 100 level entries: how list settings, random draws and the level cap
 * fill it, and how a level number then leads to an entry, an arena template and its bonus objects.
 * The lists are read when Instance builds the catalogue, so a test sets them beforehand or
 * destroys the instance to have them read again. Looks that no list gives are drawn from the
 * shared random generator, so Build seeds it first and hands back a copy of the entries for
 * comparison.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/tables/ShapeModelRef.h"
#include "game/tables/StageSetting.h"
#include "game/tables/StageSky.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "tests/game/tables/TablesFixture.h"

using TavrikBattle::StageSetting;
using TavrikBattle::StageSettingItem;
using TavrikBattle::StageType;
using ThirdParty::Config;

namespace {

// The two groups differ in what happens without a list: looks are drawn at random, while levels
// follow the level number up to the cap.
constexpr Config kLookLists[] = {Config::StageBG_CSV, Config::StageEnemyColor_CSV,
                                 Config::StageEnemySkin_CSV, Config::StageEnemyWeapon_CSV};
constexpr Config kLevelLists[] = {Config::StageEnemyAtkLevel_CSV, Config::StageEnemyDefLevel_CSV};

class StageSettingTest : public TablesFixture {
protected:
    void EmptyAllLists() {
        for (Config c : kLookLists)
            Set(c, "");
        for (Config c : kLevelLists)
            Set(c, "");
    }
    // The entries a fresh catalogue builds with the shared generator seeded so.
    std::vector<StageSettingItem> Build(uint32_t seed) {
        // The order matters: the draws happen while Instance builds, so the old catalogue must be
        // gone and the seed set before that call. The entries are returned by value because the
        // next Build destroys the catalogue they came from.
        StageSetting::DestroyInstance();
        engine::Random::InitState(seed);
        return StageSetting::Instance()->StageSettingList;
    }
    static std::string Arena(int level) {
        return TavrikBattle::ToString(
            StageSetting::Instance()->GetStageSetting(level).StagePrefabType);
    }
};

struct Row {
    int level;
    StageType arena;
    int material, hat, weapon, atk, def;
};

TEST_F(StageSettingTest, DefaultListsGiveTheDesignedLevels) {
    const Row rows[] = {
        {1, StageType::BuildingDay, 9, -1, -1, 9, -13},
        {2, StageType::BuildingEvening, 5, -1, 0, 9, -13},
        {4, StageType::ShipMidnight, 6, 10, 1, 10, -13},
        {100, StageType::BuildingMidnight, 4, 4, -1, 24, 1},
        {101, StageType::BuildingDay, 9, -1, -1, 9, -13},  // wraps to level 1
    };
    const StageSetting* s = StageSetting::Instance();
    ASSERT_EQ(s->StageSettingList.size(), 100u);
    for (const Row& r : rows) {
        const StageSettingItem& e = s->GetStageSetting(r.level);
        EXPECT_EQ(e.StagePrefabType, r.arena) << r.level;
        EXPECT_EQ(e.EnemyMaterialId, r.material) << r.level;
        EXPECT_EQ(e.EnemyHatId, r.hat) << r.level;
        EXPECT_EQ(e.EnemyWeaponId, r.weapon) << r.level;
        EXPECT_EQ(e.EnemyAtkLevel, r.atk) << r.level;
        EXPECT_EQ(e.EnemyDefLevel, r.def) << r.level;
    }
    // Level numbers wrap round the 100 entries, so 250 lands on 50, and 0 lands on 100. Comparing
    // addresses shows it is the very same entry and not just an equal one.
    EXPECT_EQ(&s->GetStageSetting(250), &s->GetStageSetting(50));
    EXPECT_EQ(&s->GetStageSetting(0), &s->GetStageSetting(100));
}

TEST_F(StageSettingTest, WithoutListsEveryLaunchDrawsItsOwnLooksAndLevelsFollowTheCap) {
    // Otherwise the built-in lists would fill the entries and the seed would make no difference.
    EmptyAllLists();
    const auto a = Build(1);
    const auto b = Build(2);
    int differentArenas = 0, differentLooks = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differentArenas += a[i].StagePrefabType != b[i].StagePrefabType;
        differentLooks += a[i].EnemyMaterialId != b[i].EnemyMaterialId ||
                          a[i].EnemyHatId != b[i].EnemyHatId ||
                          a[i].EnemyWeaponId != b[i].EnemyWeaponId;
    }
    // Two draws can agree by chance, so more than half of the 100 entries have to differ, not all
    // of them.
    EXPECT_GT(differentArenas, 50);
    EXPECT_GT(differentLooks, 50);

    const auto* skins = TavrikBattle::SkinSetting::Instance();
    for (size_t i = 0; i < a.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        // With the default cap of 30, level 12 gets 12 and level 31 gets 30.
        EXPECT_EQ(a[i].EnemyAtkLevel, std::min(level, 30));
        EXPECT_EQ(a[i].EnemyDefLevel, std::min(level, 30));
        EXPECT_GE(static_cast<int>(a[i].StagePrefabType), 0);
        EXPECT_LT(static_cast<int>(a[i].StagePrefabType), StageSetting::kRandomStageTypeCount);
        // Only the upper bound is checked for looks, because an id can be -1, as in the designed
        // levels. An arena has to be a real index, so it is checked from 0 as well.
        EXPECT_LT(a[i].EnemyMaterialId, static_cast<int>(skins->CharacterMaterialList.size()));
        EXPECT_LT(a[i].EnemyHatId, static_cast<int>(skins->HatSkinList.size()));
        EXPECT_LT(a[i].EnemyWeaponId, static_cast<int>(skins->WeaponPrefabList.size()));
    }
    EXPECT_EQ(a[44].EnemyAtkLevel, 30);  // level 45 with the default cap

    // The cap is read while the catalogue is built, so it takes the new Build for level 45 to drop
    // from 30 to 12.
    Set(Config::ParamLevelMax, 12);
    EXPECT_EQ(Build(1)[44].EnemyDefLevel, 12);
}

TEST_F(StageSettingTest, AShortListSetsOnlyItsFirstLevelsAndALongOneIsCutAt100) {
    Set(Config::StageBG_CSV, "5");
    const auto random = Build(7);
    EXPECT_EQ(random[0].StagePrefabType, StageType::ShipEvening);
    Set(Config::StageBG_CSV, "");
    // Same seed, but now without the one-piece list. The arenas from level 2 on must match, so a
    // value taken from a list must not shift the random draws of the levels after it.
    const auto unset = Build(7);
    for (size_t i = 1; i < random.size(); ++i)
        EXPECT_EQ(random[i].StagePrefabType, unset[i].StagePrefabType) << i + 1;

    std::string longList;
    // Makes 101 pieces, a hundred of 2 and then a 9. Level 100 has to get the 2, which shows that
    // the extra piece is dropped and does not overwrite the last entry.
    for (int i = 0; i < 101; ++i) {
        if (i > 0) longList += ',';
        longList += i == 100 ? '9' : '2';
    }
    Set(Config::StageEnemyColor_CSV, longList);
    const auto cut = Build(7);
    ASSERT_EQ(cut.size(), 100u);
    EXPECT_EQ(cut[99].EnemyMaterialId, 2);
}

// A typo must not leave the whole table random: the list gives way to the designed one.
TEST_F(StageSettingTest, AListWithABadPieceGivesWayToTheBuiltInListWithOneWarning) {
    // The other lists stay empty and silent, so the two warnings counted below belong to the two
    // bad lists.
    EmptyAllLists();
    Set(Config::StageBG_CSV, "a,b");
    Set(Config::StageEnemySkin_CSV, "1,2,oops");
    engine::LogCapture logs;
    const auto built = Build(3);
    // These are the designed values for levels 1, 4 and 100, the same as in the test of the
    // default lists.
    EXPECT_EQ(built[0].StagePrefabType, StageType::BuildingDay);
    EXPECT_EQ(built[3].StagePrefabType, StageType::ShipMidnight);
    EXPECT_EQ(built[99].StagePrefabType, StageType::BuildingMidnight);
    EXPECT_EQ(built[0].EnemyHatId, -1);
    EXPECT_EQ(built[3].EnemyHatId, 10);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Setting StageEnemySkin_CSV: piece 3 (\"oops\") is not a number; "
                              "its built-in list is used instead"));
}

TEST_F(StageSettingTest, TheCatalogueIsBuiltOnceUntilDestroyed) {
    StageSetting* first = StageSetting::Instance();
    Set(Config::StageBG_CSV, "12");
    // A changed setting goes unnoticed while the catalogue lives; only the rebuild after
    // DestroyInstance reads it.
    EXPECT_EQ(StageSetting::Instance(), first);
    EXPECT_EQ(Arena(1), "BuildingDay");
    StageSetting::DestroyInstance();
    EXPECT_EQ(Arena(1), "Ship5WallDay");
}

TEST_F(StageSettingTest, TheArenaTemplateBuildsFloorWallsAndSky) {
    // Level 1 gets an arena without side walls and level 2 one with breakable walls.
    Set(Config::StageBG_CSV, "0,9");
    const StageSetting* s = StageSetting::Instance();
    engine::GameObject* day = s->GetStagePrefab(1).Instantiate();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->Name(), "Stage_BuildingDay");
    auto* sky = day->GetComponent<TavrikBattle::StageSky>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->SkyName, "Sky_Day");
    std::set<std::string> names;
    // Looks at direct children only, while the wall check below searches the whole tree.
    for (auto* child : day->transform()->Children())
        names.insert(child->gameObject()->Name());
    EXPECT_TRUE(names.count("Floor"));
    EXPECT_FALSE(names.count("WallL"));

    engine::GameObject* walls = s->GetStagePrefab(2).Instantiate();
    int breakable = 0;
    for (auto* ref : walls->GetComponentsInChildren<TavrikBattle::ShapeModelRef>()) {
        if (!ref->Breakable) continue;
        ++breakable;
        EXPECT_TRUE(ref->Solid);
        // The walls stand on either side of the centre, at about -8.5 and 8.5, so the sign is
        // dropped.
        EXPECT_NEAR(std::abs(ref->transform()->Position().x), 8.5f, 1e-4);
    }
    EXPECT_EQ(breakable, 2);
    EXPECT_EQ(walls->GetComponent<TavrikBattle::StageSky>()->SkyName, "Sky_Evening");
}

TEST_F(StageSettingTest, AnArenaIndexOutsideTheListIsHeldWithinItWithAWarning) {
    Set(Config::StageBG_CSV, "40,-3");
    const StageSetting* s = StageSetting::Instance();
    // Opened after the catalogue is built, so the three warnings come from the three lookups.
    // Index 40 is held at the last arena and -3 at the first, and the bonus lookup for level 1
    // holds and warns in its own right.
    engine::LogCapture logs;
    EXPECT_EQ(s->GetStagePrefab(1).Name(), "Stage_ColosseumMidnight");
    EXPECT_EQ(s->GetStagePrefab(2).Name(), "Stage_BuildingDay");
    EXPECT_EQ(s->GetWallBonusSetting(1).BonusBrwakObjectL, "Bonus_StoneBlock");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 3);
}

TEST_F(StageSettingTest, EachArenaHasItsBonusObjects) {
    const auto& bonus = StageSetting::Instance()->GetWallBonusSetting(3);  // BuildingNight
    EXPECT_EQ(bonus.BonusBrwakObjectL, "Bonus_GlassPane");
    EXPECT_EQ(bonus.BonusBrwakObjectR, "Bonus_GlassPane");
    EXPECT_EQ(bonus.BonusBreakObjectIcon, "Icon_Bonus_GlassPane");
}

TEST_F(StageSettingTest, AnArenaWhoseContentIsMissingGetsABareFloor) {
    Content("settings/StageSetting.json",
            R"({"StagePrefabSettingList":[{"Type":"BuildingDay","StagePrefab":"Stage_Gone"}]})");
    // The content root is now the test's own directory, so the skin table that the looks are drawn
    // from needs a file there too.
    Content("settings/SkinSetting.json", "{}");
    Set(Config::StageBG_CSV, "0");
    engine::LogCapture logs;
    engine::Prefab prefab = StageSetting::Instance()->GetStagePrefab(1);
    engine::GameObject* stage = prefab.Instantiate();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->transform()->ChildCount(), 1);
    EXPECT_EQ(stage->transform()->Children()[0]->gameObject()->Name(), "Floor");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Arena Stage_Gone is not available; the level gets a bare floor"));
    // the template is kept: no second warning for the next level on that arena
    logs.Clear();
    StageSetting::Instance()->GetStagePrefab(1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(StageSettingTest, AnEmptySkinCatalogueStillBuildsEntries) {
    Content("settings/SkinSetting.json", "{}");
    Content("settings/StageSetting.json", "{}");
    // With no skins there is nothing to draw from, and the build must cope with empty ranges and
    // still give the full 100 entries.
    const auto entries = Build(1);
    ASSERT_EQ(entries.size(), 100u);
}

}  // namespace
