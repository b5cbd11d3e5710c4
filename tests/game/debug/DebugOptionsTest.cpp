/*
 * Drives the debug options the way the panel does, by setting options as text and running commands
 * by name, and checks what reaches the saved data, the configuration, the scene and the live
 * enemy. The fixture's Boot must come first in each test, since it creates both the game and the
 * options object that Set writes to. Set returns an empty string when a value is taken and the
 * refusal text otherwise. Several tests also change process-wide state, which has to be put back
 * before the next test.
 */
#include <algorithm>

#include "DebugFixture.h"
#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/data/RemoteConfigValue.h"
#include "game/data/StaticValues.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyDebugText.h"
#include "game/tables/SkinSetting.h"
#include "platform/prefs/PreferenceStore.h"

using GameLib::GameEventManager;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using TavrikBattle::DebugOptions;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using ThirdParty::OptionSetting;

namespace {

using DebugOptionsTest = DebugFixture;

TEST_F(DebugOptionsTest, CoinsSetInThePanelReachTheHudAtOnce) {
    Boot();
    std::vector<int> told;
    GameEventManager::AppendEventHandle(
        GameEventType::NotificationChangeCoin,
        GameLib::GameEventHandle::Make(
            this, 1, [&](GameLib::GameEvent& e) { told.push_back(*e.ParamAs<int>()); }));
    EXPECT_EQ(Set("Coin", "500"), "");
    EXPECT_EQ(Data::Coin(), 500);
    // Comparing the whole list also fails if one change is announced twice.
    EXPECT_EQ(told, std::vector<int>{500});
    EXPECT_EQ(Set("Coin", "-1"), "Coin takes a whole number from 0 to 999999999, not \"-1\"");
    // A refused value leaves the last accepted one in place; it is not pulled to the nearest
    // limit.
    EXPECT_EQ(Data::Coin(), 500);
}

// The panel's range is narrower than the one the saved level is held to: 501 could be saved and
// played, but it cannot be typed in here.
TEST_F(DebugOptionsTest, TheLevelKeepsToItsRange) {
    Boot(3);
    EXPECT_EQ(Set("Level", "501"), "Level takes a whole number from 1 to 500, not \"501\"");
    EXPECT_EQ(Data::CurrentLevel(), 3);
    EXPECT_EQ(Set("Level", "42"), "");
    EXPECT_EQ(Data::CurrentLevel(), 42);
}

TEST_F(DebugOptionsTest, OpenAllSkinAddsWhatIsMissingHatsFirstInCatalogueOrder) {
    Boot();
    // One material and one hat are owned beforehand, material first, to show that owned skins keep
    // their place and that only the missing ones are added behind them.
    Data::SetSkin(Data::SkinData({"MAT_01", "HAT_03"}));
    options->OpenAllSkin();
    const TavrikBattle::SkinSetting* catalogue = TavrikBattle::SkinSetting::Instance();
    std::vector<std::string> expected{"MAT_01", "HAT_03"};
    for (const auto& hat : catalogue->HatSkinList)
        if (hat.ID != "HAT_03") expected.push_back(hat.ID);
    for (const auto& material : catalogue->MaterialSkinList)
        if (material.ID != "MAT_01") expected.push_back(material.ID);
    EXPECT_EQ(Data::Skin().HaveSkin, expected);
    options->OpenAllSkin();  // nothing twice
    EXPECT_EQ(Data::Skin().HaveSkin, expected);
}

TEST_F(DebugOptionsTest, LocalModeAfterCopyingRemoteValuesReadsTheCopies) {
    Boot();
    ConfigData::SetRemoteValue(Config::XLimit, ThirdParty::RemoteConfigValue("20.5"));
    ConfigData::SetRemoteValue(Config::AdInterval, ThirdParty::RemoteConfigValue("4"));
    EXPECT_EQ(Set("configMode", "Remote"), "");
    EXPECT_FLOAT_EQ(OptionSetting::XLimit(), 20.5f);
    // The copy is taken while the remote values are set, so the switch to Local below has
    // something of its own to read.
    options->CopyRemotConfigToLocal();

    std::vector<std::string> announced;
    // Subscribing only after the copy keeps the list to what the mode switch itself announces.
    auto sub = options->PropertyChanged().Subscribe(
        [&](const DebugOptions::PropertyChange& c) { announced.push_back(c.name); });
    // Dropping earlier lines makes sure that the refresh line checked below comes from this switch
    // and not from the one to Remote.
    log.clear();
    EXPECT_EQ(Set("configMode", "Local"), "");
    sub.Dispose();
    EXPECT_EQ(ConfigData::Mode(), ConfigData::ConfigMode::Local);
    EXPECT_FLOAT_EQ(OptionSetting::XLimit(), 20.5f);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 4);
    EXPECT_EQ(prefs::PlayerPrefs::GetInt("AdInterval"), 4);  // saved: it lasts past a restart
    // The switch announces each configuration key once, in key order, so that a panel showing
    // those values can redraw them.
    EXPECT_EQ(announced, ConfigData::GetConfigKeys());
    EXPECT_TRUE(Logged("Refresh Option Panel"));
}

TEST_F(DebugOptionsTest, ResetGameDeletesEverySavedKeyAndLoadsMainAfresh) {
    Boot(7);
    Data::SetCoin(90);
    prefs::PlayerPrefs::SetString("Anything", "else");
    ASSERT_EQ(std::string(rt->ActiveSceneName()), "Main");
    std::string error;
    ASSERT_TRUE(options->Options().Run("DeleteAll", &error)) << error;
    EXPECT_FALSE(prefs::PlayerPrefs::Store().HasKey("Anything"));
    // These two checks run before any frame does: the command itself must drop the old handlers
    // and fighters, or they would still be there when the new scene loads.
    EXPECT_EQ(GameEventManager::HandleCount(GameEventType::NotificationChangeCoin), 0u);
    EXPECT_TRUE(TavrikBattle::PlayerManager::PlayerList().empty());
    // The scene is loaded during these frames, not inside the command, so the new fighters can be
    // counted only afterwards.
    rt->Frames(2);
    EXPECT_EQ(Data::Coin(), 0);
    EXPECT_EQ(Data::CurrentLevel(), 1);
    EXPECT_EQ(TavrikBattle::PlayerManager::PlayerList().size(), 2u);  // the new Main's fighters
}

TEST_F(DebugOptionsTest, ReloadStageReadsTheTablesAgain) {
    Boot();
    // A null error pointer is accepted when the caller has no use for the text.
    ASSERT_TRUE(options->Options().Run("ReloadStage", nullptr));
    EXPECT_TRUE(TavrikBattle::PlayerManager::PlayerList().empty());
    rt->Frames(2);
    EXPECT_EQ(TavrikBattle::PlayerManager::PlayerList().size(), 2u);
}

TEST_F(DebugOptionsTest, ServiceCommandsGoToTheServiceManagerOrSayItIsMissing) {
    Boot();
    struct Case {
        const char* command;
        const char* logged;
    };
    for (const Case& c : {Case{"MediationDebugger", "Ad mediation (local): "},
                          Case{"FetchRemoteData", "No remote configuration source"}}) {
        // Clearing for each command keeps a line written by one from satisfying the check for the
        // next.
        log.clear();
        options->Options().Run(c.command, nullptr);
        EXPECT_TRUE(LoggedStarting(c.logged)) << c.command;
    }
    auto* manager = HyperCasualTemplate::StaticValues::ThirdPartyManager;
    HyperCasualTemplate::StaticValues::ThirdPartyManager = nullptr;
    for (const char* command : {"MediationDebugger", "FetchRemoteData"}) {
        log.clear();
        options->Options().Run(command, nullptr);
        EXPECT_TRUE(Logged("ThirdPartyManager is not found.")) << command;
    }
    // The pointer is static and outlives this test, so it has to be restored for the game's
    // shutdown and for later tests.
    HyperCasualTemplate::StaticValues::ThirdPartyManager = manager;
}

TEST_F(DebugOptionsTest, EnemySwitchesReachTheGameAndTheLiveEnemy) {
    Boot();
    auto* enemy = rt->FindObjectOfType<TavrikBattle::Enemy>();
    // Stops the test here if either pointer is null, because the lines below follow both without
    // checking.
    ASSERT_TRUE(enemy && enemy->DebugText);
    EXPECT_FALSE(enemy->DebugText->gameObject()->ActiveSelf());
    EXPECT_EQ(Set("ShowEnemyActionInfo", "true"), "");
    EXPECT_TRUE(OptionSetting::ShowEnemyActionInfo);
    EXPECT_TRUE(enemy->DebugText->gameObject()->ActiveSelf());

    EXPECT_EQ(Set("ForceEnemyAction", "Z"),
              "ForceEnemyAction takes one of: \"\" A B C D E F G H I J K L M N O, not \"Z\"");
    EXPECT_EQ(Set("ForceEnemyAction", "F"), "");
    EXPECT_EQ(Set("ForceEnemyActionParam1", "2.5"), "");
    EXPECT_EQ(OptionSetting::ForceEnemyAction, "F");
    EXPECT_FLOAT_EQ(OptionSetting::ForceEnemyActionParam1, 2.5f);
    // The forced letter takes effect when the enemy next picks an action, so the test asks for a
    // pick at once instead of waiting for one.
    enemy->ChangeAction();
    EXPECT_EQ(enemy->CurrentActionName(), "F");

    EXPECT_EQ(Set("DeadlyStopSpeed", "1.5"),
              "DeadlyStopSpeed takes a number from 0 to 1, not \"1.5\"");
    EXPECT_EQ(Set("EnableTimeScale", "true"), "");
    EXPECT_TRUE(OptionSetting::EnableTimeScale);
}

TEST_F(DebugOptionsTest, TheEnemyAnnouncesEveryPatternItStarts) {
    Boot();
    OptionSetting::ForceEnemyAction = "K";
    std::vector<TavrikBattle::Enemy::ActionChange> changes;
    // The event is static while the handler writes to a local vector, so the subscription must be
    // disposed before the test returns.
    auto sub = TavrikBattle::Enemy::ActionChanged().Subscribe(
        [&](const TavrikBattle::Enemy::ActionChange& c) { changes.push_back(c); });
    auto* enemy = rt->FindObjectOfType<TavrikBattle::Enemy>();
    enemy->ChangeAction();
    OptionSetting::ForceEnemyAction = "?";  // not a pattern: A runs, and A is named
    enemy->ChangeAction();
    sub.Dispose();
    // This switch is static as well; left set, it would go on steering the enemy's choice.
    OptionSetting::ForceEnemyAction.clear();
    ASSERT_EQ(changes.size(), 2u);
    // The letter announced is that of the pattern that really runs. K is known and comes back as
    // K, while the unknown \"?\" set above is announced as A.
    EXPECT_EQ(changes[0].letter, "K");
    EXPECT_FLOAT_EQ(changes[0].time, TavrikBattle::Enemy::FALLBACK_ACTION_TIME);
    EXPECT_EQ(changes[1].letter, "A");
}

TEST_F(DebugOptionsTest, ThePanelListsEveryMemberOnItsPageInSortOrder) {
    Boot();
    const devpanel::OptionList& list = options->Options();
    EXPECT_EQ(list.Categories(), (std::vector<std::string>{"RemoteConfig", "General", "Capture"}));
    std::vector<std::string> remote;
    for (const auto* o : list.InCategory("RemoteConfig"))
        remote.push_back(o->name);
    EXPECT_EQ(remote, (std::vector<std::string>{"FetchRemoteData", "configMode"}));
    const auto general = list.InCategory("General");
    EXPECT_EQ(general.front()->name, "MediationDebugger");
    EXPECT_EQ(general.back()->name, "Dummy3");
    EXPECT_EQ(list.Find("OpenAllSkin")->label, "スキン全オープン");
    EXPECT_EQ(list.Find("Dummy1")->label, std::string(18, ' '));
    // The comparison is strict, so neighbours with equal sort orders still count as sorted.
    EXPECT_TRUE(std::is_sorted(general.begin(), general.end(),
                               [](auto* a, auto* b) { return a->SortOrder() < b->SortOrder(); }));
}

}  // namespace
