/*
 * Checks the HUD around the fight: the start screen, the drag arrow, the upgrade buttons, the coin
 * counter, the display switches and presses by name. The tests write saved data or options, then
 * send an event, press a button or step a frame, and read the elements back. Which of these is
 * needed depends on the element: counter and buttons redraw on a refresh or an event, while
 * markers and display switches follow their settings at the next frame. The options are global, so
 * a test that changes one sets it back.
 */
#include "game/core/PlayerManager.h"
#include "game/data/Config.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/Player.h"
#include "game/ui/HealthBar.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/PowerArrow.h"
#include "game/ui/UpgradeButton.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "tests/game/ui/HudFixture.h"

using namespace hudtest;
using TavrikBattle::UpgradeButton;
using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {

using HudScreensTest = HudTest;

TEST_F(HudScreensTest, TheStartScreenShowsAndTheFightHidesIt) {
    HudManager& hud = Hud();
    EXPECT_TRUE(Shown(hud.StartInfo));
    EXPECT_TRUE(Shown(hud.UpButtonAtk));
    EXPECT_TRUE(Shown(hud.UpButtonDef));
    EXPECT_TRUE(Shown(hud.CoinCounter));
    EXPECT_TRUE(Shown(hud.LevelCounterRef));
    for (auto* go : {hud.GameSetLogo, hud.WinLogo, hud.LoseLogo, hud.ContinueButton,
                     hud.SmallContinueButton, hud.RewardPowupRetry, hud.RewardNoThanks})
        EXPECT_FALSE(Shown(go)) << go->Name();
    EXPECT_FALSE(Shown(hud.PowerArrowRef));
    for (auto* bar : hud.HealthBarList)
        EXPECT_FALSE(Shown(bar)) << "the life bars are kept but not shown";
    // An exact count: a registration added to or dropped from the HUD has to be matched here.
    EXPECT_EQ(hud.RegisteredHandleCount(), 19u);
    EXPECT_EQ(hud.CoinCounter->Text(), "<sprite=10>");
    EXPECT_EQ(hud.LevelCounterRef->Text(), "<sprite=20> <sprite=1>");

    // Emptying the trace just before the press makes entry 0 the first change the press caused.
    // The start info and both upgrade buttons hide, hence at least three entries below.
    ui.clear();
    EXPECT_EQ(Press("StartInfo"), ui::Buttons::PressResult::Pressed);
    EXPECT_EQ(Count(GameEventType::CommandStartLevel), 1);
    EXPECT_EQ(GameManager::Instance->GetState(), GameManager::State::Fight);
    EXPECT_FALSE(Shown(hud.StartInfo));
    EXPECT_FALSE(Shown(hud.UpButtonAtk));
    EXPECT_FALSE(Shown(hud.UpButtonDef));
    ASSERT_GE(ui.size(), 3u);
    EXPECT_EQ(ui[0].name, "StartInfo");
    EXPECT_FALSE(ui[0].flag);
    EXPECT_EQ(Press("StartInfo"), ui::Buttons::PressResult::Inactive) << "hidden: nothing";
}

TEST_F(HudScreensTest, TheDragPlacesAimsAndStretchesThePowerArrow) {
    TavrikBattle::PowerArrow* arrow = Hud().PowerArrowRef;
    Send(GameEventType::NotificationDragStart);
    EXPECT_TRUE(Shown(arrow));
    GameEventManager::SendEvent(GameEventType::NotificationDragRootPos,
                                engine::Vector3{-1, 1.5f, 0});
    GameEventManager::SendEvent(GameEventType::NotificationDragPos, engine::Vector3{-2, 1.5f, -3});
    GameEventManager::SendEvent(GameEventType::NotificationDragPow, 0.5f);
    EXPECT_EQ(arrow->GetWorldPosition(), (engine::Vector3{-1, 1.5f, 0}));
    // Root minus finger is (-1, 1.5, 0) - (-2, 1.5, -3) = (1, 0, 3). With the depth dropped, (1,
    // 0, 0) is left, which gives x = 1.
    EXPECT_NEAR(arrow->Forward().x, 1, 1e-5f) << "from the finger to the root: where it flies";
    EXPECT_NEAR(arrow->Forward().z, 0, 1e-5f) << "depth left out";
    EXPECT_FLOAT_EQ(arrow->transform()->LocalScale().z, 0.6f);
    // arguments of another kind are ignored
    GameEventManager::SendEvent(GameEventType::NotificationDragPow, 3);
    GameEventManager::SendEvent(GameEventType::NotificationDragPos, 7.0f);
    // The int 3 is not converted to a float power, so the 0.5 from before stands.
    EXPECT_FLOAT_EQ(arrow->Power(), 0.5f);
    // a handle starting a drag sends the command with itself: the arrow stays
    GameEventManager::SendEvent(GameEventType::CommandAnchorPointOff,
                                std::string("AnchorPoint_HandR"));
    EXPECT_TRUE(Shown(arrow));
    Send(GameEventType::CommandAnchorPointOff);  // a fighter knocked down: gone
    EXPECT_FALSE(Shown(arrow));
    // The arrow is already hidden, so a new drag has to show it before the drag's end can be seen
    // to hide it.
    Send(GameEventType::NotificationDragStart);
    Send(GameEventType::NotificationDragEnd);
    EXPECT_FALSE(Shown(arrow));
}

TEST_F(HudScreensTest, UpgradeButtonsOfferWhatCanBeBought) {
    struct Case {
        int coins, atkLevel;
        bool interactable;
        const char* label;
        const char* price;
    };
    // The price at level 2 is 50, so 49 and 50 are the two sides of the limit. The level digit is
    // offset by 20, the price digits not at all. At level 30 coins no longer help, and the null
    // price skips that check.
    const Case cases[] = {
        {49, 2, false, "<sprite=40><sprite=22>", "<sprite=5><sprite=0>"},
        {50, 2, true, "<sprite=40><sprite=22>", "<sprite=5><sprite=0>"},
        {99999, 30, false, "<sprite=40><sprite=42>", nullptr},  // at the top: never
    };
    for (const Case& c : cases) {
        Data::SetCoin(c.coins);
        Data::SetAtkLevel(c.atkLevel);
        // Writing the saved values redraws nothing; the buttons have to be told to read them
        // again.
        Hud().RefreshUpgradeButtons();
        UpgradeButton* atk = Hud().UpButtonAtk;
        EXPECT_EQ(atk->IsInteractable(), c.interactable) << c.coins << " at " << c.atkLevel;
        EXPECT_EQ(atk->DisableObject->ActiveSelf(), !c.interactable);
        EXPECT_EQ(atk->Text(), c.label);
        if (c.price) {
            EXPECT_EQ(atk->CoinLabelRich->Text(), c.price);
        }
    }
    // the defence button's price is in its own digit set
    Data::SetDefLevel(1);
    Hud().RefreshUpgradeButtons();
    // On this button the level digit is offset by 30 and the price digits by 10, so level 1 reads
    // 31 and 20 coins read 12, 10.
    EXPECT_EQ(Hud().UpButtonDef->Text(), "<sprite=41><sprite=31>");
    EXPECT_EQ(Hud().UpButtonDef->CoinLabelRich->Text(), "<sprite=12><sprite=10>");
}

// Forty coins buy one level of each: 40 - 20 = 20 after the attack, 20 - 20 = 0 after the defence.
// No frame is stepped, so the refreshes come from within the presses.
TEST_F(HudScreensTest, BuyingRaisesTheLevelLowersTheCoinsAndRefreshesBoth) {
    Data::SetCoin(40);
    Data::SetAtkLevel(1);  // 20 coins, then 50
    Data::SetDefLevel(1);  // 20 coins
    Hud().RefreshUpgradeButtons();
    ASSERT_TRUE(Hud().UpButtonAtk->IsInteractable());
    ASSERT_TRUE(Hud().UpButtonDef->IsInteractable());
    EXPECT_EQ(Press("UpButtonAtk"), ui::Buttons::PressResult::Pressed);
    EXPECT_EQ(Data::AtkLevel(), 2);
    EXPECT_EQ(Data::Coin(), 20);
    EXPECT_EQ(Hud().UpButtonAtk->Text(), "<sprite=40><sprite=22>");
    EXPECT_EQ(Hud().CoinCounter->Text(), "<sprite=12><sprite=10>");
    EXPECT_EQ(Analytics("powup_atk"), 1);
    EXPECT_EQ(TavrikBattle::PlayerManager::GetPlayer()->AtkLevel, 2) << "the fighter re-read it";
    // both buttons refreshed: 20 coins left buy the defence level, not another attack one
    EXPECT_FALSE(Hud().UpButtonAtk->IsInteractable());
    EXPECT_TRUE(Hud().UpButtonDef->IsInteractable());
    EXPECT_EQ(Press("OnClickUpButtonDef"), ui::Buttons::PressResult::Pressed) << "by handler";
    EXPECT_EQ(Data::DefLevel(), 2);
    EXPECT_EQ(Data::Coin(), 0);
    EXPECT_FALSE(Hud().UpButtonDef->IsInteractable());
    EXPECT_EQ(Press("UpButtonDef"), ui::Buttons::PressResult::NotInteractable);
    EXPECT_EQ(Data::DefLevel(), 2);
}

TEST_F(HudScreensTest, ACoinChangeRefreshesTheCounterNotTheButtons) {
    Data::SetCoin(100);
    GameEventManager::SendEvent(GameEventType::NotificationChangeCoin, 1);
    EXPECT_EQ(Hud().CoinCounter->Text(), "<sprite=11><sprite=10><sprite=10>")
        << "from the saved coins, not the argument";
    // 100 coins would pay for the level, but the button keeps the state it took at boot with 0
    // coins until an event it follows arrives.
    EXPECT_FALSE(Hud().UpButtonAtk->IsInteractable()) << "buttons refresh when shown";
    Send(GameEventType::NotificationChangeAtk);
    EXPECT_TRUE(Hud().UpButtonAtk->IsInteractable());
}

TEST_F(HudScreensTest, ThePlayersWeakPointMarkerShowsOnlyWhenTheSettingsSaySo) {
    TavrikBattle::Player* player = TavrikBattle::PlayerManager::GetPlayer();
    TavrikBattle::Player* enemy = TavrikBattle::PlayerManager::GetEnemy();
    ASSERT_TRUE(player && enemy && player->WeekLockObject && enemy->WeekLockObject);
    auto renderer = [](TavrikBattle::Player* p) {
        return p->WeekLockObject->GetComponent<render::Renderer>();
    };
    // The renderers are switched in the frame update, so each setting needs a frame before it
    // shows.
    Frames(1);
    EXPECT_FALSE(renderer(player)->Enabled()) << "hidden by default";
    EXPECT_TRUE(renderer(enemy)->Enabled());
    ConfigData::SetLocalValue(Config::EnablePlayerWeekPoint, true);
    Frames(1);
    EXPECT_TRUE(renderer(player)->Enabled());
    // This option reaches the enemy's marker, which stays on whatever the config value above says.
    ThirdParty::OptionSetting::DisplayUI_WeekPoint = false;
    Frames(1);
    EXPECT_FALSE(renderer(enemy)->Enabled());
    // The option outlives the test, so it is set back for those that follow.
    ThirdParty::OptionSetting::DisplayUI_WeekPoint = true;
}

TEST_F(HudScreensTest, DisplaySwitchesHideTheirGroupsEveryFrame) {
    ThirdParty::OptionSetting::DisplayUI_Coin = false;
    Frames(1);
    EXPECT_FALSE(Hud().CoinCounter->LabelRich->Enabled());
    ThirdParty::OptionSetting::DisplayUI_Coin = true;
    Frames(1);
    EXPECT_TRUE(Hud().CoinCounter->LabelRich->Enabled());
}

TEST_F(HudScreensTest, PressesByNameTellWhyNothingHappened) {
    EXPECT_EQ(Press("NoSuchButton"), ui::Buttons::PressResult::NotFound);
    EXPECT_EQ(Press("ContinueButton"), ui::Buttons::PressResult::Inactive);
    // A name can be a handler's as well as an object's; here it leads to the next button, which is
    // hidden on the start screen.
    EXPECT_EQ(Press("OnClickNextButton"), ui::Buttons::PressResult::Inactive);
    // A refused press doesn't reach its handler, so no command goes out.
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 0);
    EXPECT_EQ(Press("OnPressStartInfo"), ui::Buttons::PressResult::Pressed);
}

}  // namespace
