/*
 * Checks the skin catalogue, the pages that group skins, and their prices, each fed with small
 * JSON content written by the test. The catalogue answers by id or by index and holds stray
 * indexes within its lists. Pages and prices are chosen through a bank setting that is read at
 * each call, so one instance can be kept while the setting changes. Lookups that find nothing give
 * an empty string, an empty list or nullptr, and some of them log a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/SkinPageSetting.h"
#include "game/tables/SkinPriceSetting.h"
#include "game/tables/SkinSetting.h"
#include "tests/game/tables/TablesFixture.h"

using TavrikBattle::SkinPage;
using TavrikBattle::SkinPageSetting;
using TavrikBattle::SkinPriceSetting;
using TavrikBattle::SkinRarity;
using TavrikBattle::SkinSetting;
using ThirdParty::Config;

namespace {

// A catalogue where one id is both a hat and a material, and one hat id appears twice.
constexpr const char* kCatalogue = R"({
  "CharacterMaterialList": ["Red", "Blue", "Green"],
  "WeaponPrefabList": ["Bat", "Sword"],
  "HatSkinList": [
    {"ID": "HAT_A", "Prefab": "TopHat"},
    {"ID": "HAT_B", "Prefab": "Cap", "SkinType": "Eye"},
    {"ID": "HAT_A", "Prefab": "SecondTopHat"},
    {"ID": "hat_b", "Prefab": "LowerCaseCap"}
  ],
  "MaterialSkinList": [
    {"ID": "MAT_01", "Material": "Snow"},
    {"ID": "BOTH", "Material": "Both"}
  ]
})";

class SkinSettingTest : public TablesFixture {
protected:
    // Writes the content before asking for the instance, so that the catalogue is built from it.
    // Tests that need other content write their own and call Instance directly.
    const SkinSetting& Skins() {
        Content("settings/SkinSetting.json", kCatalogue);
        return *SkinSetting::Instance();
    }
};

TEST_F(SkinSettingTest, IdLookupsAreExactAndTheFirstEntryWins) {
    const SkinSetting& s = Skins();
    ASSERT_NE(s.GetHatSkin("HAT_A"), nullptr);
    EXPECT_EQ(s.GetHatSkin("HAT_A")->Prefab, "TopHat");
    // GetHatPrefab accepts an id or an index; the explicit string_view selects the id form.
    EXPECT_EQ(s.GetHatPrefab(std::string_view("HAT_A")), "TopHat");
    EXPECT_EQ(s.GetHatPrefab(std::string_view("hat_b")), "LowerCaseCap");
    EXPECT_EQ(s.GetHatSkin("HAT_B")->SkinType, TavrikBattle::HatSkin::SkinTypeId::Eye);
    // Case matters: "HAT_A" exists but "hat_a" does not. A failed entry lookup gives nullptr,
    // while a failed name lookup gives an empty string.
    EXPECT_EQ(s.GetHatSkin("hat_a"), nullptr);
    EXPECT_EQ(s.GetHatPrefab(std::string_view("nope")), "");
    // a material id is not a hat
    EXPECT_EQ(s.GetHatSkin("MAT_01"), nullptr);
    ASSERT_NE(s.GetMaterialSkin("MAT_01"), nullptr);
    EXPECT_EQ(s.GetSkinMaterial("MAT_01"), "Snow");
    EXPECT_EQ(s.GetSkinMaterial("HAT_A"), "");
}

TEST_F(SkinSettingTest, TheHatOfAnIndexIsTheFirstHatWithThatEntrysId) {
    const SkinSetting& s = Skins();
    // An index is first turned into the ID of its entry and then looked up by that ID. Entry 2
    // therefore leads back to entry 0, and "SecondTopHat" cannot be reached this way.
    EXPECT_EQ(s.GetHatPrefab(0), "TopHat");
    EXPECT_EQ(s.GetHatPrefab(2), "TopHat");  // entry 2 repeats HAT_A
    EXPECT_EQ(s.GetHatPrefab(1), "Cap");
    EXPECT_EQ(s.GetHatPrefab(-1), "");  // no hat
}

TEST_F(SkinSettingTest, EnemyIndexesPastTheEndAreHeldWithinTheListWithAWarning) {
    const SkinSetting& s = Skins();
    engine::LogCapture logs;
    EXPECT_EQ(s.GetCharacterMaterial(2), "Green");
    // For a weapon, -1 means none. It gives an empty name and no warning, unlike the stray indexes
    // below.
    EXPECT_EQ(s.GetWeaponPrefab(-1), "");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);

    // A stray index goes to the nearest end: 11 becomes 2 of three materials, -2 becomes 0, 5
    // becomes 1 of two weapons and 10 becomes 3 of four hats. Each of these four calls warns once.
    EXPECT_EQ(s.GetCharacterMaterial(11), "Green");
    EXPECT_EQ(s.GetCharacterMaterial(-2), "Red");
    EXPECT_EQ(s.GetWeaponPrefab(5), "Sword");
    EXPECT_EQ(s.GetHatPrefab(10), "LowerCaseCap");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 4);
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Warning,
                      "SkinSetting.WeaponPrefabList: index 5 is outside the list of 2; using 1"));
}

TEST_F(SkinSettingTest, AnEmptyCatalogueAnswersNoneWithoutCrashing) {
    // An empty list has no nearest entry to fall back on, so even index 0 has to give an empty
    // name.
    Content("settings/SkinSetting.json", "{}");
    const SkinSetting& s = *SkinSetting::Instance();
    EXPECT_EQ(s.GetCharacterMaterial(3), "");
    EXPECT_EQ(s.GetHatPrefab(0), "");
    EXPECT_EQ(s.GetWeaponPrefab(0), "");
}

TEST_F(SkinSettingTest, AMalformedCatalogueNamesTheBadMember) {
    // "Hair" is not an accepted SkinType, and this one bad member leaves the whole hat list empty.
    // The warning gives the path to it, with entries counted from 0.
    Content("settings/SkinSetting.json", R"({"HatSkinList":[{"ID":"A","SkinType":"Hair"}]})");
    engine::LogCapture logs;
    EXPECT_TRUE(SkinSetting::Instance()->HatSkinList.empty());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Resource SkinSetting could not be read: SkinSetting.HatSkinList[0]."
                              "SkinType: expected \"Hat\" or \"Eye\""));
}

// Bank 0: hats Common, Secret, Common; materials Common, Secret. Bank 1: one common page each.
constexpr const char* kPages = R"({"SkinPageSetList": [
  {"PageList": [{"Comment": "h1", "Rarity": "Common", "SkinList": ["H1", "H2"]},
                {"Comment": "hs", "Rarity": "Secret", "SkinList": ["HS1", "HS2"]},
                {"Comment": "h2", "Rarity": 0, "SkinList": ["H3"]},
                {"Comment": "hs2", "Rarity": 1, "SkinList": ["HS3"]}],
   "MaterialPageList": [{"Comment": "m1", "Rarity": "Common", "SkinList": ["M1"]},
                        {"Comment": "ms", "Rarity": "Secret", "SkinList": ["MS1", "MS2"]}]},
  {"PageList": [{"Comment": "other", "SkinList": ["X"]}],
   "MaterialPageList": []}
]})";

// Reduces pages to their Comment texts, so that one comparison covers both which pages were chosen
// and their order.
std::vector<std::string> Comments(const std::vector<SkinPage>& pages) {
    std::vector<std::string> out;
    for (const auto& p : pages)
        out.push_back(p.Comment);
    return out;
}

// The pages give Rarity by name or by number, with 0 for Common and 1 for Secret. The page "other"
// leaves it out and counts as common.
class SkinPageSettingTest : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        Content("settings/SkinPageSetting.json", kPages);
        Set(Config::SkinSettingBank, 0);
    }
    const SkinPageSetting& Pages() { return *SkinPageSetting::Instance(); }
};

TEST_F(SkinPageSettingTest, SecretPagesAreListedOnlyWhileTheMysteriousBonusRuns) {
    // Skin type 0 selects the hat pages and 1 the material pages. These first two checks rely on
    // the bonus being enabled by default, since nothing has set it yet.
    EXPECT_EQ(Comments(Pages().GetPageList(0)),
              (std::vector<std::string>{"h1", "hs", "h2", "hs2"}));
    EXPECT_EQ(Comments(Pages().GetPageList(1)), (std::vector<std::string>{"m1", "ms"}));
    Set(Config::EnableMysteriousBonus, false);
    EXPECT_EQ(Comments(Pages().GetPageList(0)), (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(Comments(Pages().GetPageList(1)), (std::vector<std::string>{"m1"}));
}

TEST_F(SkinPageSettingTest, TheBonusListIsEverySecretHatThenEverySecretMaterial) {
    // Page order decides the order here: "hs" gives HS1 and HS2, "hs2" adds HS3, then "ms" adds
    // MS1 and MS2. The argument makes no difference to the result.
    const std::vector<std::string> expected{"HS1", "HS2", "HS3", "MS1", "MS2"};
    EXPECT_EQ(Pages().GetMysteriousBonusSkinList(0), expected);
    EXPECT_EQ(Pages().GetMysteriousBonusSkinList(1), expected);
    Set(Config::EnableMysteriousBonus, false);  // the list does not depend on the switch
    EXPECT_EQ(Pages().GetMysteriousBonusSkinList(0), expected);
}

TEST_F(SkinPageSettingTest, TheBankIsReadAtEveryCall) {
    const SkinPageSetting* asset = &Pages();
    Set(Config::SkinSettingBank, 1);
    EXPECT_EQ(&Pages(), asset);
    EXPECT_EQ(Comments(Pages().GetPageList(0)), (std::vector<std::string>{"other"}));
    // Bank 1 has no secret page of either kind, so its bonus list is empty.
    EXPECT_TRUE(Pages().GetMysteriousBonusSkinList(0).empty());
}

TEST_F(SkinPageSettingTest, ABankPastTheEndIsHeldWithinTheListWithAWarning) {
    Set(Config::SkinSettingBank, 7);
    engine::LogCapture logs;
    // Bank 7 is held to 1, the last of two banks. The single call gives the single warning.
    EXPECT_EQ(Comments(Pages().GetPageList(0)), (std::vector<std::string>{"other"}));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(Pages().GetPageList(2).empty());  // no such skin type
}

class SkinPriceSettingTest : public TablesFixture {};

TEST_F(SkinPriceSettingTest, PricesComeFromTheBankInUseByRarity) {
    // Bank 0 has two Common entries. The first one wins, so the price 999 is never returned.
    Content("settings/SkinPriceSetting.json", R"({"SkinPriceSetList": [
      {"PriceSetList": [{"Rarity": "Common", "PriceList": [100, 200]},
                        {"Rarity": "Common", "PriceList": [999]},
                        {"Rarity": "Secret", "PriceList": [5000]}]},
      {"PriceSetList": [{"Rarity": "Common", "PriceList": [10]}]}]})");
    const SkinPriceSetting& prices = *SkinPriceSetting::Instance();
    EXPECT_EQ(prices.GetSkinPriceList(0), (std::vector<int>{100, 200}));
    EXPECT_EQ(prices.GetSkinPriceList(1), (std::vector<int>{5000}));
    Set(Config::SkinPriceBank, 1);
    EXPECT_EQ(prices.GetSkinPriceList(0), (std::vector<int>{10}));
    engine::LogCapture logs;
    // Bank 1 only has Common prices. A missing rarity gives an empty list and a warning; it does
    // not borrow the Secret prices of bank 0.
    EXPECT_TRUE(prices.GetSkinPriceList(1).empty());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "SkinPriceSetting: bank 1 has no price list of rarity 1"));
}

}  // namespace
