/*
 * Checks that reward amounts follow the bank settings at the time of each call. The coin reward
 * and the skin reward come from two lists, each with its own bank setting. The entries written by
 * the fixture all differ, so an amount shows which entry it came from.
 */
#include <gtest/gtest.h>

#include "game/tables/RewardSetting.h"
#include "tests/game/tables/TablesFixture.h"

using TavrikBattle::RewardSetting;
using ThirdParty::Config;

namespace {

class RewardSettingTest : public TablesFixture {
protected:
    void SetUp() override {
        // Has to come first: it records the original content root, which Content then replaces and
        // TearDown puts back.
        TablesFixture::SetUp();
        Content("settings/RewardSetting.json", R"({
          "RewardSettingSetList": [{"RewardCoin": 50, "ResultAdCoinPow": 3},
                                   {"RewardCoin": 120, "ResultAdCoinPow": 5}],
          "SkinRewardSettingSetList": [{"SkinAdCoin": 300}, {"SkinAdCoin": 450}]})");
    }
};

TEST_F(RewardSettingTest, SwitchingTheBankChangesTheNextRewardWithoutAReload) {
    const RewardSetting* r = RewardSetting::Instance();
    EXPECT_EQ(r->RewardCoin(), 50);
    EXPECT_EQ(r->ResultAdCoinPow(), 3);
    EXPECT_EQ(r->SkinAdCoin(), 300);
    Set(Config::RewardSettingBank, 1);
    // The instance is still the same one, so the new amounts come from looking up the bank on each
    // call.
    EXPECT_EQ(RewardSetting::Instance(), r);
    EXPECT_EQ(r->RewardCoin(), 120);
    EXPECT_EQ(r->ResultAdCoinPow(), 5);
    EXPECT_EQ(r->SkinAdCoin(), 300);  // its own bank setting
    Set(Config::SkinRewardSettingBank, 1);
    EXPECT_EQ(r->SkinAdCoin(), 450);
}

TEST_F(RewardSettingTest, ABankPastTheEndIsHeldWithinTheListWithAWarning) {
    // The last index is 1, so bank 4 is held at the second entry, 120 coins, and bank -1 at the
    // first, 300 coins. Each lookup gives one warning.
    Set(Config::RewardSettingBank, 4);
    Set(Config::SkinRewardSettingBank, -1);
    engine::LogCapture logs;
    EXPECT_EQ(RewardSetting::Instance()->RewardCoin(), 120);
    EXPECT_EQ(RewardSetting::Instance()->SkinAdCoin(), 300);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2);
}

TEST(RewardSettingAssetTest, ANegativeRewardIsAnErrorOfTheAsset) {
    for (const char* json :
         {R"({"RewardSettingSetList": [{"RewardCoin": -50}]})",
          R"({"RewardSettingSetList": [{"RewardCoin": 50, "ResultAdCoinPow": -3}]})",
          R"({"SkinRewardSettingSetList": [{"SkinAdCoin": -1}]})"})
        EXPECT_THROW(RewardSetting::FromJson(engine::Json::parse(json)), std::runtime_error)
            << json;
    // A field left out is no error and takes its default, here 1.
    EXPECT_EQ(RewardSetting::FromJson(engine::Json::parse(R"({"RewardSettingSetList": [{}]})"))
                  ->RewardSettingSetList[0]
                  .ResultAdCoinPow,
              1);
}

}  // namespace
