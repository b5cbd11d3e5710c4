/*
 * Plays the skin shop through the HUD: a test puts skins and coins into the saved data where it
 * needs them, opens the shop, presses buttons by name and then checks the windows, the coins, the
 * stored values and the events sent. Some tests also call a window's handler directly, past its
 * button, to show that the handler refuses by itself. Skins and coins are set before the shop
 * opens, so the window starts from them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/fighters/Player.h"
#include "game/ui/SkinSelectWindow.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "tests/game/ui/HudFixture.h"

namespace hudtest {
namespace {

using TavrikBattle::SkinSelectWindow;
using Press = ui::Buttons::PressResult;

// The skin shop on the HUD of the first bout (the default banks: hat page 1 of six common
// skins, a secret page, hat page 2; material page 1 of six with MAT_01 owned from the start;
// common prices 500, 750, 1000, ...).
class SkinShopTest : public HudTest {
protected:
    // The order matters: the purchase test owns the first two and takes the rest as the skins
    // still for sale.
    const std::vector<std::string> kHatPage1{"HAT_01", "HAT_02", "HAT_05",
                                             "HAT_08", "EYE_01", "HAT_07"};

    // Both tabs are windows of the same class; this one holds the hats, and Bodies the materials.
    SkinSelectWindow& Hats() { return *Hud().SkinPage; }
    SkinSelectWindow& Bodies() { return *Hud().GoalPage; }
    // The list is taken by value because MAT_01 is added to it, which keeps the starting material
    // owned whatever a test asks for.
    void Own(std::vector<std::string> ids) {
        ids.push_back("MAT_01");
        Data::SetSkin(Data::SkinData(ids));
    }
    void OpenShop() {
        // Press( ) is the call and Press:: the result type: a name before :: is looked up among
        // types and namespaces only, so the two can share it. A failed ASSERT leaves this helper,
        // not the test that called it.
        ASSERT_EQ(Press("SkinButton"), Press::Pressed);
        Seconds(0.3f);
    }
    // A null button counts as one that cannot be pressed, so a missing button fails a check
    // instead of crashing the test.
    static bool Interactable(ui::Button* b) { return b && b->Interactable(); }
};

TEST_F(SkinShopTest, BuyingOnAPageWithTwoOfSixOwnedCostsItsThirdPriceAndIsSavedAtOnce) {
    Own({"HAT_01", "HAT_02"});
    Data::SetCoin(1200);
    OpenShop();
    EXPECT_TRUE(Shown(&Hats()));
    EXPECT_FALSE(Shown(Hud().SkinButton));
    // The price goes by the skins owned on this page: with two of them it is the third of 500,
    // 750, 1000. MAT_01 is owned too but does not raise it.
    EXPECT_EQ(Hats().UnlockPrice(), 1000);
    EXPECT_EQ(LastText("SkinPage.UnlockPriceText"), "1000");
    EXPECT_EQ(LastText("SkinPage.AdCoinText"), "+300");
    EXPECT_TRUE(Interactable(Hats().UnlockButton));

    std::vector<SkinSelectWindow::Report> reports;
    // The observer writes to a local vector, so it is taken off right after the press and before
    // the first ASSERT, which could leave the test early.
    SkinSelectWindow::SetObserver([&](const SkinSelectWindow::Report& r) { reports.push_back(r); });
    EXPECT_EQ(Press("OnClickUnlockButton"), Press::Pressed);
    SkinSelectWindow::SetObserver(nullptr);
    ASSERT_EQ(reports.size(), 1u);
    const std::string bought = reports[0].id;
    EXPECT_EQ(reports[0].action, "buy");
    EXPECT_EQ(reports[0].price, 1000);
    // The report gives the count from before the purchase, the one the price was worked out from.
    EXPECT_EQ(reports[0].owned, 2);
    // Which skin is sold is left open: any of the four not yet owned will do.
    EXPECT_TRUE(std::find(kHatPage1.begin() + 2, kHatPage1.end(), bought) != kHatPage1.end());
    // the skin and its price are on disk together
    EXPECT_EQ(Data::ReadSaved(Data::DataType::Coin).As<int>(), 200);
    EXPECT_NE(Data::ReadSaved(Data::DataType::HaveSkin).As<std::string>().find(bought),
              std::string::npos);
    EXPECT_EQ(Analytics("unlock_achievement"), 1);
    EXPECT_EQ(Analytics("spend_virtual_currency"), 1);
    // the next one costs the fourth price, which the coins left do not cover
    EXPECT_EQ(Hats().UnlockPrice(), 1500);
    EXPECT_FALSE(Interactable(Hats().UnlockButton));
    // the bought skin is not worn until chosen
    EXPECT_EQ(Data::SelectSkin(), "");
    EXPECT_EQ(Press(bought), Press::Pressed);
    EXPECT_EQ(Data::SelectSkin(), bought);
    EXPECT_EQ(Count(GameEventType::NotificationOnClickSkinItem), 1);
}

TEST_F(SkinShopTest, WithoutTheCoinsTheBuyButtonDoesNothing) {
    Own({"HAT_01", "HAT_02"});
    // One coin short of the price of 1000, the tightest case that must be refused.
    Data::SetCoin(999);
    OpenShop();
    EXPECT_TRUE(Shown(Hats().UnlockButton));
    EXPECT_FALSE(Interactable(Hats().UnlockButton));
    // The owned skins are compared as one stored string, so any change to the list would show.
    const std::string before = Data::GetValue<std::string>(Data::DataType::HaveSkin);
    EXPECT_EQ(Press("OnClickUnlockButton"), Press::NotInteractable);
    // and a call past the button (a stray handler) buys nothing either
    Hats().OnClickUnlockButton();
    EXPECT_EQ(Data::Coin(), 999);
    EXPECT_EQ(Data::GetValue<std::string>(Data::DataType::HaveSkin), before);
    // a locked skin cannot be worn
    EXPECT_EQ(Press("HAT_05"), Press::NotInteractable);
    EXPECT_EQ(Data::SelectSkin(), "");
}

TEST_F(SkinShopTest, APageWithEverySkinOwnedOffersNoPurchaseButStillTheAd) {
    Own(kHatPage1);
    Data::SetCoin(5000);
    OpenShop();
    EXPECT_FALSE(Shown(Hats().UnlockButton));
    EXPECT_TRUE(Shown(Hats().AdCoinButton));
    // The button is hidden, so the handler is called directly; with 5000 coins only the full page
    // can be the reason to refuse.
    Hats().OnClickUnlockButton();
    EXPECT_EQ(Data::Coin(), 5000);
}

TEST_F(SkinShopTest, TheSecretPageShowsItsNoticeAndNeitherButtonAndTheArrowsStopAtTheEnds) {
    OpenShop();
    EXPECT_FALSE(Shown(Hats().PrevArrow));
    // The arrow is hidden on the first page, so the handler itself must hold the index at 0. The
    // same is checked at the other end, where it stays at 2, the last of three pages.
    Hats().OnClickPrevPageButton();
    EXPECT_EQ(Hats().PageIndex(), 0);
    EXPECT_EQ(Press("OnClickNextPageButton"), Press::Pressed);
    EXPECT_EQ(Hats().PageIndex(), 1);
    EXPECT_TRUE(Shown(Hats().PageInfo));
    EXPECT_FALSE(Shown(Hats().UnlockButton));
    EXPECT_FALSE(Shown(Hats().AdCoinButton));
    EXPECT_EQ(Press("OnClickNextPageButton"), Press::Pressed);
    EXPECT_FALSE(Shown(Hats().NextArrow));
    Hats().OnClickNextPageButton();
    EXPECT_EQ(Hats().PageIndex(), 2);
    EXPECT_FALSE(Shown(Hats().PageInfo));
}

TEST_F(SkinShopTest, TheAdGivesItsCoinsWhenWatchedOnly) {
    OpenShop();
    // The answer is set before the video is asked for, and the frames after it give that answer
    // time to arrive.
    Ads().Script(ThirdParty::AdDisplay::Answer::Closed);
    Hats().OnClickAdButton();
    Frames(3);
    EXPECT_EQ(Data::Coin(), 0);
    Ads().Script(ThirdParty::AdDisplay::Answer::Watched);
    Frames(60);  // the next video loads
    EXPECT_EQ(Press("OnClickAdButton"), Press::Pressed);
    Frames(3);
    // Only the watched video paid, and it paid the 300 that the button's text promises.
    EXPECT_EQ(Data::Coin(), 300);
}

TEST_F(SkinShopTest, TabsSwitchWindowsWithoutAClosingAndTheCrossClosesAfterTheFade) {
    OpenShop();
    ASSERT_TRUE(Shown(Hud().GoalFaceTab));
    EXPECT_EQ(Press("GoalFaceTab"), Press::Pressed);
    EXPECT_FALSE(Shown(&Hats()));
    EXPECT_TRUE(Shown(&Bodies()));
    EXPECT_EQ(Press("OnClickSkinTab"), Press::Pressed);
    EXPECT_TRUE(Shown(&Hats()));
    // Changing tabs hides one window and shows the other, but must not look like leaving the shop:
    // no closing event, and the camera stays on.
    EXPECT_EQ(Count(GameEventType::NotificationCloseSkinWindow), 0);
    EXPECT_TRUE(Hats().SkinCamera->ActiveSelf());

    EXPECT_EQ(Press("OnClickCloseButton"), Press::Pressed);
    // The camera goes off at the press itself, while the event waits for the fade: not sent after
    // 0.1 s, sent once by 0.3 s.
    EXPECT_FALSE(Hats().SkinCamera->ActiveSelf());
    Seconds(0.1f);
    EXPECT_EQ(Count(GameEventType::NotificationCloseSkinWindow), 0);
    Seconds(0.2f);
    EXPECT_EQ(Count(GameEventType::NotificationCloseSkinWindow), 1);
    EXPECT_FALSE(Shown(&Hats()));
    EXPECT_TRUE(Shown(Hud().SkinButton));
    EXPECT_TRUE(Shown(Hud().StartInfo));
}

TEST_F(SkinShopTest, AMaterialChosenInTheShopIsWornAtOnceAndKept) {
    Own({"MAT_02"});
    OpenShop();
    ASSERT_EQ(Press("GoalFaceTab"), Press::Pressed);
    EXPECT_EQ(Press("MAT_02"), Press::Pressed);
    EXPECT_EQ(Data::SelectMat(), "MAT_02");
    // The line above reads the value in use, this one the stored copy; a choice must reach both.
    EXPECT_EQ(Data::ReadSaved(Data::DataType::SelectMat).As<std::string>(), "MAT_02");
}

TEST_F(SkinShopTest, UnknownSavedIdsAreLeftOutWithOneWarning) {
    Data::SetSkin(Data::SkinData(std::vector<std::string>{"HAT_01", "HAT_GONE", "MAT_01"}));
    int warnings = 0;
    // The filter looks for the unknown id in the text, so other warnings do not disturb the count.
    // The sink refers to a local counter and is removed before the checks.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning && text.find("HAT_GONE") != std::string::npos)
            ++warnings;
    });
    const auto owned = SkinSelectWindow::OwnedSkins();
    OpenShop();
    // Paging forth and back gives the warning more chances to repeat; together with the OwnedSkins
    // call and the opening it must still come once.
    Hats().OnClickNextPageButton();
    Hats().OnClickPrevPageButton();
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(warnings, 1);
    // The known ids keep their order, with only the unknown one taken out.
    EXPECT_EQ(owned.HaveSkin, (std::vector<std::string>{"HAT_01", "MAT_01"}));
}

}  // namespace
}  // namespace hudtest
