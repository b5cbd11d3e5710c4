/*
 * Plays a won bout on into the gauge that follows it and checks what is saved, shown and sent at
 * each stage. Pressing next adds a share to the saved percentage; the gauge then animates, and the
 * game either goes on to the next level or, at 100, stops at a skin offer until it is claimed or
 * cancelled. Tests write the saved percentage and the owned skins before the win, because the
 * press reads them, then step frames to the stage they check.
 */
#include <string>
#include <vector>

#include "game/core/PlayerManager.h"
#include "game/data/Config.h"
#include "game/fighters/JointActionPlayer.h"
#include "game/fighters/JointAnchorPoint.h"
#include "game/fighters/Player.h"
#include "game/ui/MysteriousGauge.h"
#include "game/ui/MysteriousGaugeNum.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/game/ui/HudFixture.h"

using namespace hudtest;
using Answer = ThirdParty::AdDisplay::Answer;
using TavrikBattle::MysteriousGaugeNum;
using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {

// The default catalogue's secret skins, in the order the bonus offers them.
const std::vector<std::string> kSecretSkins = {"HAT_03", "HAT_04", "MAT_09", "MAT_10", "MAT_11"};

// Adds the steps up to the gauge and the offer. WinAndGoOn has to come before UntilOffer, whose
// 2.6 seconds count from the press on next.
class HudMysteriousTest : public HudTest {
protected:
    // A won bout taken on with next: the gauge opens at once.
    void WinAndGoOn() {
        Win();
        ASSERT_EQ(Press("OnClickNextButton"), ui::Buttons::PressResult::Pressed);
    }
    // From next to the offer: open, fill, the full gauge's second, close.
    void UntilOffer() { Seconds(2.6f); }
    // Appends to the skins already owned, so repeated calls add up and the default one stays. The
    // copy counts for the game after Save.
    void Own(const std::vector<std::string>& ids) {
        Data::SkinData skins = Data::Skin();
        skins.HaveSkin.insert(skins.HaveSkin.end(), ids.begin(), ids.end());
        skins.Save();
    }
    TavrikBattle::MysteriousGauge& Gauge() { return *Hud().MysteriousGaugeRef; }
    // Answers false when the player has no actions of this type or no anchor points, so an empty
    // list can't pass for hidden pictures.
    static bool LimbHandlePicturesHidden() {
        auto* actions = dynamic_cast<TavrikBattle::JointActionPlayer*>(
            TavrikBattle::PlayerManager::GetPlayer()->ActionPlayer);
        if (!actions || actions->JointAnchorPointList.empty()) return false;
        for (TavrikBattle::JointAnchorPoint* point : actions->JointAnchorPointList)
            if (point->AnchorImage->Enabled()) return false;
        return true;
    }
};

TEST(MysteriousGaugeNumTest, LeadingZerosAreLeftOut) {
    struct Case {
        int value;
        const char *hundreds, *tens, *units;
    };
    // A zero is dropped only while no higher digit stands before it: 100 and 105 keep the zero in
    // the tens, 7 has none there.
    const Case cases[] = {
        {0, "", "", "<sprite=0>"},
        {7, "", "", "<sprite=7>"},
        {45, "", "<sprite=4>", "<sprite=5>"},
        {100, "<sprite=1>", "<sprite=0>", "<sprite=0>"},
        {105, "<sprite=1>", "<sprite=0>", "<sprite=5>"},
    };
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("Gauge");
    auto* num = go->AddComponent<MysteriousGaugeNum>();
    ui::Label* labels[3];
    for (auto*& l : labels)
        l = engine::GameObject::Create("Digit", go->transform())->AddComponent<ui::Label>();
    // GaugeDigit1 is the units and GaugeDigit3 the hundreds, so the checks below read the array
    // from its end.
    num->GaugeDigit1 = labels[0];
    num->GaugeDigit2 = labels[1];
    num->GaugeDigit3 = labels[2];
    for (const Case& c : cases) {
        num->SetPercentValue(c.value);
        EXPECT_EQ(labels[2]->Text(), c.hundreds) << c.value;
        EXPECT_EQ(labels[1]->Text(), c.tens) << c.value;
        EXPECT_EQ(labels[0]->Text(), c.units) << c.value;
    }
    // Places count from 1 at the units: in 1234 the third is 2. The fourth digit would be 1, but
    // the answer is 0.
    EXPECT_EQ(MysteriousGaugeNum::CalcDigitNum(1234, 3), 2);
    EXPECT_EQ(MysteriousGaugeNum::CalcDigitNum(1234, 4), 0) << "no place past the hundreds";
}

TEST_F(HudMysteriousTest, AWinFillsTheGaugeByItsShareSavedAtOnceAndGoesOn) {
    WinAndGoOn();
    EXPECT_EQ(Data::MysteriousPercent(), 34) << "saved before the gauge moves";
    EXPECT_TRUE(Shown(Hud().MysteriousGaugeRef));
    EXPECT_FALSE(Shown(Hud().WinLogo));
    EXPECT_FALSE(Shown(Hud().RewardCoin));
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Gauge().transform()->LocalScale().x, 1) << "opened in 0.2 s";
    // At 120 points a second, 34 points take about 0.28 s. Being under 34 at 0.7 s means the fill
    // began no earlier than about 0.42 s, so there is a pause after the opening; by 1.0 s it is
    // done.
    Seconds(0.5f);
    EXPECT_GT(Gauge().PercentValue(), 0);
    EXPECT_LT(Gauge().PercentValue(), 34) << "filling at 120 points a second";
    Seconds(0.3f);
    EXPECT_EQ(Gauge().PercentValue(), 34);
    EXPECT_FLOAT_EQ(Gauge().FillImage->FillAmount(), 0.34f);
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 0);
    Seconds(1.6f);
    EXPECT_FALSE(Shown(Hud().MysteriousGaugeRef));
    EXPECT_FALSE(Shown(Hud().ClaimBreadInfo)) << "34 is not full: no offer";
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 1);
}

TEST_F(HudMysteriousTest, AFullGaugeOffersTheFirstSecretSkinNotOwned) {
    struct Case {
        std::vector<std::string> owned;
        int saved;
        std::string offered;
        bool body;  // a material, on the body stand
        int carried;
    };
    // Each case adds the share of 34 and pays 100: 68 + 34 = 102 carries 2, and 130 + 34 = 164
    // carries 64. In the second case HAT_03 and HAT_04 are owned, so the first material comes
    // next.
    const Case cases[] = {
        {{}, 68, "HAT_03", false, 2},
        {{"HAT_03", "HAT_04"}, 68, "MAT_09", true, 2},
        {{}, 130, "HAT_03", false, 64},  // left from before: shows full, keeps the rest
    };
    for (const Case& c : cases) {
        Own(c.owned);
        Data::SetMysteriousPercent(c.saved);
        WinAndGoOn();
        UntilOffer();
        EXPECT_EQ(Gauge().PercentValue(), 100);
        EXPECT_EQ(Data::MysteriousPercent(), c.carried) << "paid before the offer shows";
        EXPECT_TRUE(Hud().MysteriousBonusWaiting());
        EXPECT_EQ(Hud().MysteriousBonusSkinId(), c.offered);
        EXPECT_TRUE(Shown(Hud().ClaimBreadInfo));
        EXPECT_TRUE(Shown(Hud().ClaimBreadButton));
        EXPECT_TRUE(Shown(Hud().ClaimResultCamera));
        EXPECT_TRUE(LimbHandlePicturesHidden()) << "none shines through the item's window";
        EXPECT_EQ(Shown(Hud().ClaimResultRootBody), c.body);
        EXPECT_EQ(Shown(Hud().ClaimResultRootHat), !c.body);
        if (!c.body) {
            ASSERT_NE(Hud().ShownClaimItem(), nullptr);
            EXPECT_EQ(Hud().ShownClaimItem()->transform()->Parent(), Hud().ClaimResultRootHat);
        } else {
            auto* body =
                Hud().ClaimResultRootBody->gameObject()->GetComponentInChildren<render::Renderer>(
                    true);
            ASSERT_NE(body, nullptr);
            // Comparing colours rather than pointers holds even if the renderer has its own copy
            // of the material.
            EXPECT_EQ(body->sharedMaterials()[0]->GetColor(),
                      render::Material::Load("SkinBody_Gold")->GetColor());
        }
        Seconds(3);
        EXPECT_EQ(Count(GameEventType::CommandNextLevel), 0) << "the offer waits for an answer";
        // The third case expects HAT_03, which the second one owned, so the skins have to be gone
        // after the new boot.
        End();
        Boot(1);
    }
}

TEST_F(HudMysteriousTest, TheClaimUnlocksTheSkinOnlyWhenTheAdIsWatched) {
    struct Case {
        Answer answer;
        bool unlocked;
    };
    for (Case c :
         {Case{Answer::Watched, true}, Case{Answer::Closed, false}, Case{Answer::Failed, false}}) {
        Data::SetMysteriousPercent(68);
        WinAndGoOn();
        UntilOffer();
        // Set after the win, so the answer goes to the claim's video and not to the interstitial
        // before it.
        Ads().Script(c.answer);
        ASSERT_EQ(Press("OnClickClaimGetSkinButton"), ui::Buttons::PressResult::Pressed);
        EXPECT_FALSE(Shown(Hud().ClaimBreadInfo));
        EXPECT_FALSE(Shown(Hud().ClaimResultCamera));
        Frames(1);
        EXPECT_EQ(Analytics("dad_play_reward"), 1);
        EXPECT_EQ(analytics.back().params[0].value, sdk::AnalyticsParameter::Value("skin_open"));
        EXPECT_EQ(Data::Skin().Has("HAT_03"), c.unlocked) << static_cast<int>(c.answer);
        // All three answers go on to the next level once; they differ in the skin alone.
        Seconds(0.3f);
        EXPECT_EQ(Count(GameEventType::CommandNextLevel), 1);
        Frames(2);
        EXPECT_EQ(Data::CurrentLevel(), 2);
        EXPECT_EQ(Data::MysteriousPercent(), 2) << "the rest stays saved";
        EXPECT_EQ(Data::Skin().Has("HAT_03"), c.unlocked) << "saved";
        End();
        Boot(1);
    }
}

TEST_F(HudMysteriousTest, TheBoutWaitsForTheSkinsAdToBeAnswered) {
    Data::SetMysteriousPercent(68);
    WinAndGoOn();
    UntilOffer();
    Ads().Script(Answer::Watched, 1.0f);
    ASSERT_EQ(Press("OnClickClaimGetSkinButton"), ui::Buttons::PressResult::Pressed);
    Seconds(0.5f);
    EXPECT_FALSE(Data::Skin().Has("HAT_03")) << "the video still plays";
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 0);
    Seconds(1.0f);
    EXPECT_TRUE(Data::Skin().Has("HAT_03"));
    Seconds(0.3f);
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 1);
    // a second claim from the same offer asks for nothing more
    Hud().OnClickClaimGetSkinButton();
    // The handler was called directly, past the hidden button, so it has to refuse the repeat
    // itself.
    EXPECT_EQ(Analytics("dad_play_reward"), 1);
}

// 90 + 34 = 124, and 100 is paid as the offer opens. Cancelling gives none of it back, so 24 stays
// and HAT_03 is still the first skin not owned.
TEST_F(HudMysteriousTest, CancelLosesThePaidShareAndTheSameSkinComesAgain) {
    Data::SetMysteriousPercent(90);
    WinAndGoOn();
    UntilOffer();
    ASSERT_EQ(Press("OnClickCancelGetSkinButton"), ui::Buttons::PressResult::Pressed);
    EXPECT_FALSE(Shown(Hud().ClaimBreadButton));
    Seconds(0.3f);
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 1);
    EXPECT_EQ(Analytics("dad_play_reward"), 0);
    EXPECT_FALSE(Data::Skin().Has("HAT_03"));
    EXPECT_EQ(Data::MysteriousPercent(), 24);
    EXPECT_EQ(TavrikBattle::HudManager::GetNextMysteriousBonusSkin(), "HAT_03");
}

TEST_F(HudMysteriousTest, NoGaugeWhenEverySecretSkinIsOwnedOrTheBonusIsOff) {
    for (bool allOwned : {true, false}) {
        if (allOwned)
            Own(kSecretSkins);
        else
            ConfigData::SetLocalValue(Config::EnableMysteriousBonus, false);
        // Far enough from both ends for a share to show: adding one would give 73 with six skins
        // owned, or 84 with the default one alone.
        Data::SetMysteriousPercent(50);
        WinAndGoOn();
        EXPECT_EQ(Count(GameEventType::CommandNextLevel), 1) << "on at once";
        EXPECT_EQ(Data::MysteriousPercent(), 50) << "not raised";
        EXPECT_FALSE(Shown(Hud().MysteriousGaugeRef));
        End();
        Boot(1);
    }
}

// With fewer than six owned, an empty gauge fills in three wins (3 x 34 = 102); from six on it
// takes five (4 x 23 = 92, 5 x 23 = 115).
TEST_F(HudMysteriousTest, TheShareShrinksOnceThePlayerOwnsSixSkins) {
    EXPECT_EQ(TavrikBattle::HudManager::GetMysteriousBonusRate(), 34) << "the default material";
    Own({"HAT_01", "HAT_02", "HAT_05", "EYE_01"});
    EXPECT_EQ(TavrikBattle::HudManager::GetMysteriousBonusRate(), 34) << "five";
    Own({"MAT_02", "NOT_A_SKIN"});
    EXPECT_EQ(TavrikBattle::HudManager::GetMysteriousBonusRate(), 23)
        << "six of the catalogue; an unknown id does not count";
}

}  // namespace
