/*
 * Loads the shipped designer content and follows the names in it from table to model, material,
 * icon, sky and sound. The Expect helpers do the following: an icon leads to a model or a
 * material, a model to its materials and its broken form. A log capture runs beside each test, and
 * any line logged meanwhile fails it at the end, so a loader that only warns is caught too. Counts
 * and index ranges are checked against the lists they point into, because the tables refer to each
 * other by position as well as by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <string>

#include "game/enemy/EnemyAttackSetting.h"
#include "game/tables/RewardSetting.h"
#include "game/tables/SettingJson.h"
#include "game/tables/ShapeModel.h"
#include "game/tables/SkinPageSetting.h"
#include "game/tables/SkinPriceSetting.h"
#include "game/tables/SkinSetting.h"
#include "game/tables/SoundSetting.h"
#include "game/tables/StageArena.h"
#include "game/tables/StageSetting.h"
#include "game/tables/StageSky.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "tests/game/tables/TablesFixture.h"

using namespace TavrikBattle;
namespace fs = std::filesystem;

namespace {

// Every designer file the game ships: it loads, and every name in it refers to something.
class ContentTest : public TablesFixture {
protected:
    void SetUp() override {
        // The capture starts once the base fixture is ready and ends before that fixture is torn
        // down, so it covers the test itself and not the fixture's own work.
        TablesFixture::SetUp();
        logs = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        // Must run while the capture still exists.
        for (const auto& l : logs->Lines())
            ADD_FAILURE() << "content logged: " << l.text;
        logs.reset();
        TablesFixture::TearDown();
    }

    // A material as the renderer reads it: {"name", "shader", "color", "floats", "colors",
    // "texture", "sheet", "frame", "blend", "queue", "doubleSided"}.
    void ExpectMaterial(const std::string& name, bool body = false) {
        SCOPED_TRACE("material " + name);
        auto json = engine::Resources::LoadJson(name);
        // A failed assertion leaves only this helper; the calling test goes on to the next name.
        ASSERT_TRUE(json.has_value());
        ASSERT_TRUE(json->is_object());
        static const std::set<std::string> known = {"name",   "shader",  "color",      "floats",
                                                    "colors", "texture", "sheet",      "frame",
                                                    "blend",  "queue",   "doubleSided"};
        // A misspelt key would otherwise go unnoticed, since the defaults below stand in for keys
        // that are absent.
        for (const auto& [key, value] : json->items())
            EXPECT_TRUE(known.count(key)) << key;
        // The name inside the file has to match the name it is loaded by.
        EXPECT_EQ(json->value("name", ""), name);
        // the renderer reads it
        EXPECT_NO_THROW(render::Material::FromJson(*json));
        static const std::set<std::string> shaders = {"lit", "unlit", "sky", "particle", "ui"};
        // A material without a shader counts as lit, and one without a blend as opaque.
        EXPECT_TRUE(shaders.count(json->value("shader", "lit")));
        EXPECT_NO_THROW(SettingJson::Color(*json, "color", name));
        static const std::set<std::string> blends = {"opaque", "alpha", "additive"};
        EXPECT_TRUE(blends.count(json->value("blend", "opaque")));
        const auto floats = json->value("floats", engine::Json::object());
        for (const auto& [key, value] : floats.items())
            EXPECT_TRUE(value.is_number()) << key;
        const auto colors = json->value("colors", engine::Json::object());
        for (const auto& [key, value] : colors.items())
            EXPECT_NO_THROW(SettingJson::Color(colors, key, name));
        if (body) {
            // The empty default makes a missing shader fail here, although it is accepted above: a
            // body material has to name it.
            EXPECT_EQ(json->value("shader", ""), "lit");
            // The default of -1 differs from the required 0, so leaving the value out fails just
            // as a wrong value does.
            EXPECT_EQ(floats.value("_DisolvePow", -1.0), 0.0);
            EXPECT_EQ(floats.value("_BlinkEnable", -1.0), 0.0);
        }
    }

    // A model that loads, whose materials and broken pieces resolve.
    std::shared_ptr<ShapeModel> ExpectModel(const std::string& name) {
        SCOPED_TRACE("model " + name);
        auto model = ShapeModel::Load(name);
        // Fatal assertions need a function that returns void, so the null case is reported here
        // and then left by hand.
        EXPECT_NE(model, nullptr);
        if (!model) return nullptr;
        for (const auto& p : model->Parts) {
            // insert reports true only the first time, so a material shared by many parts is
            // checked once per test.
            if (checkedMaterials.insert(p.Material).second) ExpectMaterial(p.Material);
        }
        // The broken form is a model itself and is checked in the same way, down to one that names
        // no further broken form.
        if (!model->Broken.empty()) {
            EXPECT_NE(ExpectModel(model->Broken), nullptr);
        }
        return model;
    }

    // {"model" | "material", "background"}
    void ExpectIcon(const std::string& name) {
        SCOPED_TRACE("icon " + name);
        auto json = engine::Resources::LoadJson(name);
        ASSERT_TRUE(json.has_value());
        // Comparing the two flags for inequality demands exactly one of them: an icon with both or
        // with neither fails.
        EXPECT_NE(json->contains("model"), json->contains("material"));
        if (json->contains("model")) ExpectModel(json->value("model", ""));
        if (json->contains("material")) ExpectMaterial(json->value("material", ""));
        EXPECT_NO_THROW(SettingJson::Color(*json, "background", name));
    }

    std::unique_ptr<engine::LogCapture> logs;
    // Belongs to the fixture object, so each test starts with an empty set.
    std::set<std::string> checkedMaterials;
};

TEST_F(ContentTest, EveryFileIsValidJsonUnderAUniqueResourceName) {
    std::map<std::string, fs::path> seen;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engine::Resources::ContentRoot())) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        // The key is the file name without its folder: equal names in two folders clash, while the
        // same stem with another extension does not.
        const std::string key = p.stem().string() + p.extension().string();
        // A failed emplace keeps the earlier entry, so the message can show both paths.
        EXPECT_TRUE(seen.emplace(key, p).second) << key << " twice: " << p << " and " << seen[key];
        if (p.extension() != ".json") continue;
        ++files;
        std::ifstream in(p);
        // With exceptions turned off, a parse error gives a discarded value, and the loop can go
        // on to report further bad files.
        EXPECT_FALSE(engine::Json::parse(in, nullptr, false).is_discarded()) << p;
    }
    // Guards against a wrong or nearly empty content root, where the loop would pass without
    // checking much.
    EXPECT_GT(files, 100);
}

TEST_F(ContentTest, EveryModelAndMaterialLoads) {
    const fs::path root = engine::Resources::ContentRoot();
    // Models may lie in subfolders and are picked by extension. The materials folder is read flat,
    // and everything in it has to be a material.
    for (const auto& entry : fs::recursive_directory_iterator(root / "models"))
        if (entry.path().extension() == ".json") ExpectModel(entry.path().stem().string());
    for (const auto& entry : fs::directory_iterator(root / "materials"))
        ExpectMaterial(entry.path().stem().string());
}

TEST_F(ContentTest, TheSkinCatalogueHoldsEveryItemTheDefaultsUse) {
    const SkinSetting& skins = *SkinSetting::Instance();
    ASSERT_GE(skins.CharacterMaterialList.size(), 12u);
    ASSERT_GE(skins.HatSkinList.size(), 11u);
    ASSERT_GE(skins.WeaponPrefabList.size(), 6u);
    // These are worn by the fighters, so the stricter body rules apply.
    for (const auto& m : skins.CharacterMaterialList)
        ExpectMaterial(m, true);
    for (const auto& w : skins.WeaponPrefabList)
        ExpectModel(w);

    // Shared by hats and material skins, so an id must be unique across both lists.
    std::set<std::string> ids;
    int eyes = 0;
    for (const auto& h : skins.HatSkinList) {
        EXPECT_TRUE(ids.insert(h.ID).second) << h.ID;
        ExpectModel(h.Prefab);
        ExpectIcon(h.IconSprite);
        eyes += h.SkinType == HatSkin::SkinTypeId::Eye;
    }
    EXPECT_GE(eyes, 2);
    for (const auto& m : skins.MaterialSkinList) {
        EXPECT_TRUE(ids.insert(m.ID).second) << m.ID;
        ExpectMaterial(m.Material, true);
        ExpectIcon(m.IconSprite);
    }
    EXPECT_NE(skins.GetMaterialSkin("MAT_01"), nullptr);

    // every index of the default level lists lies inside its list
    const StageSetting& stages = *StageSetting::Instance();
    // Indices are checked through the level lookup, so what counts is what a level from 1 to 100
    // really receives.
    for (int level = 1; level <= 100; ++level) {
        const StageSettingItem& e = stages.GetStageSetting(level);
        EXPECT_LT(e.EnemyMaterialId, static_cast<int>(skins.CharacterMaterialList.size())) << level;
        EXPECT_LT(e.EnemyHatId, static_cast<int>(skins.HatSkinList.size())) << level;
        EXPECT_LT(e.EnemyWeaponId, static_cast<int>(skins.WeaponPrefabList.size())) << level;
        EXPECT_LT(static_cast<int>(e.StagePrefabType), kStageTypeCount) << level;
    }
}

TEST_F(ContentTest, EveryPageBankListsKnownSkinsAndEveryRarityHasPrices) {
    const SkinSetting& skins = *SkinSetting::Instance();
    const SkinPageSetting& pages = *SkinPageSetting::Instance();
    const SkinPriceSetting& prices = *SkinPriceSetting::Instance();
    // Three banks are needed because the third is picked by index further down.
    ASSERT_GE(pages.SkinPageSetList.size(), 3u);
    ASSERT_GE(prices.SkinPriceSetList.size(), 1u);
    for (const auto& bank : pages.SkinPageSetList) {
        SCOPED_TRACE(bank.Comment);
        for (const auto* list : {&bank.PageList, &bank.MaterialPageList})
            for (const auto& page : *list) {
                // Which catalogue an id belongs to follows from the list being walked: hats for
                // PageList, materials for the other.
                for (const auto& id : page.SkinList)
                    EXPECT_TRUE(list == &bank.PageList ? skins.GetHatSkin(id) != nullptr
                                                       : skins.GetMaterialSkin(id) != nullptr)
                        << page.Comment << ": " << id;
                // an unlock price for every step of the page
                const auto priceList = prices.GetSkinPriceList(static_cast<int>(page.Rarity));
                // Prices are looked up by the page's rarity and may outnumber its skins: a page of
                // 9 skins needs 9 prices or more.
                EXPECT_GE(priceList.size(), page.SkinList.size()) << page.Comment;
            }
    }
    // the default bank has common and secret pages of both kinds
    const SkinPageSet& standard = pages.SkinPageSetList[2];
    for (const auto* list : {&standard.PageList, &standard.MaterialPageList}) {
        // Some pages must be secret and some not; a list made up of one kind fails one of the two
        // checks.
        auto secret = [](const SkinPage& p) { return p.Rarity == SkinRarity::Secret; };
        EXPECT_TRUE(std::any_of(list->begin(), list->end(), secret));
        EXPECT_FALSE(std::all_of(list->begin(), list->end(), secret));
    }
    // Compares addresses, so the default lookup has to return this very bank and not an equal one.
    EXPECT_EQ(pages.GetSkinPageSet(), &standard);
}

TEST_F(ContentTest, RewardAndAttackBanksAreThere) {
    const RewardSetting& rewards = *RewardSetting::Instance();
    EXPECT_GE(rewards.RewardSettingSetList.size(), 1u);
    EXPECT_GE(rewards.SkinRewardSettingSetList.size(), 1u);
    EXPECT_GT(rewards.RewardCoin(), 0);
    EXPECT_GT(rewards.SkinAdCoin(), 0);

    const EnemyAttackSetting& attacks = *EnemyAttackSetting::Instance();
    ASSERT_GE(attacks.AttackSettingList.size(), 5u);
    for (const auto& bank : attacks.AttackSettingList) {
        // The rates are matched to attacks by position, so the count has to be exact.
        ASSERT_EQ(bank.AttackTypeRateList.size(), size_t(EnemyAttackSetting::kAttackCount))
            << bank.Comment;
        const float sum =
            std::accumulate(bank.AttackTypeRateList.begin(), bank.AttackTypeRateList.end(), 0.0f);
        // The rates are percentages; the tolerance allows for rounding in the float sum.
        EXPECT_NEAR(sum, 100.0f, 1e-3) << bank.Comment;
    }
    const UpgradeSetting& tuning = *UpgradeSetting::Instance();
    // A bank number is an index from zero: with 5 banks, 4 is the highest that passes.
    for (int level = 1; level <= 100; ++level)
        EXPECT_LT(tuning.GetEnemyAttackTypeBank(level),
                  static_cast<int>(attacks.AttackSettingList.size()));
}

TEST_F(ContentTest, EveryArenaHasAFloorItsWallsItsSkyAndItsBonusObjects) {
    const StageSetting& stages = *StageSetting::Instance();
    // The list is indexed by the stage type's number below, so it needs one entry for each type.
    ASSERT_EQ(stages.StagePrefabSettingList.size(), size_t(kStageTypeCount));
    // Lives across the loop, so bonus models and icons used by several arenas are checked once.
    std::set<std::string> bonusChecked;
    for (int i = 0; i < kStageTypeCount; ++i) {
        const std::string type = ToString(static_cast<StageType>(i));
        SCOPED_TRACE(type);
        const StagePrefabSettingItem& item = stages.StagePrefabSettingList[i];
        auto arena = StageArena::Load(item.StagePrefab);
        ASSERT_NE(arena, nullptr);
        ASSERT_TRUE(StageSky::Load(arena->Sky).has_value());
        for (const auto& o : arena->Objects)
            ExpectModel(o.Model);

        const StageArena::Object* floor = arena->Find("Floor");
        auto floorModel = ShapeModel::Load(floor->Model);
        ASSERT_NE(floorModel, nullptr);
        const auto box = floorModel->Bounds();
        // The floor's top has to lie at height 0 after scaling. A box reaching 0.5 above its
        // centre with scale 2 therefore needs y = -1.
        EXPECT_NEAR(floor->Position.y + box.Max.y * floor->Scale.y, 0.0f, 1e-4);
        // The floor has to reach from x = -14 to x = 14 at least, the side limits that the
        // breakable objects are held to below.
        EXPECT_LE(floor->Position.x + box.Min.x * floor->Scale.x, -14.0f);
        EXPECT_GE(floor->Position.x + box.Max.x * floor->Scale.x, 14.0f);
        EXPECT_TRUE(floor->Solid);

        // Whether an arena has walls is read from the name of its stage type, so renaming a type
        // can change what is expected here.
        const bool walled = type.find("5Wall") != std::string::npos;
        int breakable = 0;
        for (const auto& o : arena->Objects) {
            if (!o.Breakable) continue;
            ++breakable;
            // A breakable object has to be solid as well.
            EXPECT_TRUE(o.Solid) << o.Name;
            EXPECT_GT(std::abs(o.Position.x), 4.2f) << o.Name;   // behind the fighters' start
            EXPECT_LT(std::abs(o.Position.x), 14.0f) << o.Name;  // before the side limit
        }
        // Walled arenas have exactly two breakable objects; the others must have none.
        EXPECT_EQ(breakable, walled ? 2 : 0);
        if (walled) {
            EXPECT_NE(arena->Find("WallL"), nullptr);
            EXPECT_NE(arena->Find("WallR"), nullptr);
        }

        const BonusBreakObjectSetting& bonus = item.BonusBreakObjectSetting;
        // When both sides use the same model, the set lets it through only once.
        for (const auto& m : {bonus.BonusBrwakObjectL, bonus.BonusBrwakObjectR})
            if (bonusChecked.insert(m).second) ExpectModel(m);
        if (bonusChecked.insert(bonus.BonusBreakObjectIcon).second)
            ExpectIcon(bonus.BonusBreakObjectIcon);

        engine::GameObject* built = arena->MakePrefab().Instantiate();
        ASSERT_NE(built, nullptr);
        // Each listed object has to become one direct child of the built arena, so none is dropped
        // or nested.
        EXPECT_EQ(built->transform()->ChildCount(), static_cast<int>(arena->Objects.size()));
    }
}

TEST_F(ContentTest, EverySoundHasItsClip) {
    const SoundSetting& sounds = *SoundSetting::Instance();
    for (int i = 0; i < SoundManager::kSoundIdCount; ++i) {
        const auto id = static_cast<SoundManager::SoundId>(i);
        const auto& clip = sounds.GetClip(id);
        // Fatal, because the clip is dereferenced next.
        ASSERT_NE(clip, nullptr) << ToString(id);
        // The clip's name has to equal the sound id's text, which catches a clip stored under the
        // wrong id.
        EXPECT_EQ(clip->Name(), ToString(id));
        // A file that loads but holds next to no sound fails here.
        EXPECT_GT(clip->Length(), 0.05f);
    }
}

}  // namespace
