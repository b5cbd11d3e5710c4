/*
 * Boots the game for each case, drives it by sending events through GameEventManager, and reads
 * the outcome from GameManager, PlayerManager, Data and the counters of the platform layer.
 * Handlers run inside SendEvent, so a started fight or a bought level can be asserted on the next
 * line. Stage limits, scene reloads, the haptic clock and ads advance with frames, so those cases
 * call Frames before they look. The reward level is static and outlives a reload, so the cases
 * that raise it finish by going to the next level.
 */
#include <gtest/gtest.h>

#include <limits>
#include <variant>

#include "game/camera/ImpulseSource.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/data/StaticValues.h"
#include "game/fighters/Player.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdDisplay.h"
#include "game/services/ThirdPartyManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Haptics.h"
#include "tests/game/GameBoot.h"

using namespace TavrikBattle;
using GameLib::GameEventManager;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;

namespace {

// Boots the game's scenes on an in-memory store and runs until the first level is set up.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk::AdMediation::ResetShared();  // a fresh start of the app for every case
        rt = gameboot::BootGame();
        // gm() dereferences Instance unchecked, so a failed boot must stop here. A fatal failure
        // in SetUp makes GoogleTest skip the case's body, while TearDown still runs and hands the
        // runtime to EndGame.
        ASSERT_NE(GameManager::Instance, nullptr);
    }
    void TearDown() override { gameboot::EndGame(rt); }
    // Steps are 1/60 s of game time, so Frames(10) is about 0.17 s and Frames(40) about 0.67 s;
    // the waits for haptics and ads below are in these units.
    void Frames(int n) { rt->Frames(n, 1.0f / 60.0f); }
    int Count(GameEventType type) {
        int n = 0;
        for (auto t : seen)
            n += t == type;
        return n;
    }
    // Call this after the events that prepare a case, so that they stay out of the counts. The
    // observer records the type alone, both of events the case sends and of notifications the game
    // sends in reply.
    void Watch() {
        seen.clear();
        GameEventManager::SetObserver(
            [this](const GameLib::GameEvent& e) { seen.push_back(e.EventType); });
    }
    GameManager& gm() { return *GameManager::Instance; }

    std::unique_ptr<engine::Runtime> rt;
    std::vector<GameEventType> seen;
};

TEST_F(MatchTest, LevelSetUpPlacesFightersAndWaitsForTheStart) {
    EXPECT_EQ(gm().GetState(), GameManager::State::StartWait);
    ASSERT_EQ(gm().PlayerList.size(), 2u);
    EXPECT_FLOAT_EQ(gm().PlayerList[1]->transform()->Position().x, 0.7f);  // level 1 start x
    engine::Vector3 f0 = gm().PlayerList[0]->transform()->Forward();
    engine::Vector3 f1 = gm().PlayerList[1]->transform()->Forward();
    // An x part of 0.866 in a unit vector is the cosine of 30 degrees: the fighters are turned 30
    // degrees away from the x axis, with opposite signs because they look in opposite directions
    // along it.
    EXPECT_NEAR(f0.x, 0.866f, 1e-3);
    EXPECT_NEAR(f1.x, -0.866f, 1e-3);
    EXPECT_NE(gm().StageObject(), nullptr);
    EXPECT_EQ(PlayerManager::GetPlayer(), gm().PlayerList[0]);
    EXPECT_EQ(PlayerManager::GetEnemy(), gm().PlayerList[1]);
    engine::Vector3 g = physics::Physics::Gravity();
    EXPECT_FLOAT_EQ(g.y, -4.9f);
}

TEST_F(MatchTest, DragInStartWaitStartsTheFightOnce) {
    Watch();
    GameEventManager::SendEvent(GameEventType::NotificationDragStart);
    GameEventManager::SendEvent(GameEventType::NotificationDragStart);
    // The first drag takes the state from StartWait to Fight, and a drag counts only in StartWait,
    // so the second one starts nothing.
    EXPECT_EQ(Count(GameEventType::NotificationStartLevel), 1);
    EXPECT_TRUE(gm().IsStartGame());
    // the start command always starts, even in Fight
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    EXPECT_EQ(Count(GameEventType::NotificationStartLevel), 2);
}

TEST_F(MatchTest, FirstDeathOfTheFightDecides) {
    GameEventManager::SendEvent(GameEventType::NotificationDeadEnemy);  // not fighting yet
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::None);
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    GameEventManager::SendEvent(GameEventType::NotificationDeadPlayer);
    GameEventManager::SendEvent(GameEventType::NotificationDeadEnemy);
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::Lost);
    EXPECT_EQ(gm().GetState(), GameManager::State::Result);
}

TEST_F(MatchTest, ADecidedBoutStaysDecidedUntilTheNextLevelSetUp) {
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    GameEventManager::SendEvent(GameEventType::NotificationDeadEnemy);
    ASSERT_EQ(gm().DecidedResult(), GameManager::Result::Won);
    Watch();
    // a drag on the result screen starts no fight, and a later death changes nothing
    GameEventManager::SendEvent(GameEventType::NotificationDragStart);
    EXPECT_EQ(Count(GameEventType::NotificationStartLevel), 0);
    EXPECT_EQ(gm().GetState(), GameManager::State::Result);
    GameEventManager::SendEvent(GameEventType::NotificationDeadPlayer);
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::Won);
    // the start command still fights on, but the bout was decided by its first death
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    // State and result are separate: the start command moves the state back to Fight but leaves
    // the result at Won. With a result already set, the next death is ignored altogether, so the
    // state does not go to Result again either.
    EXPECT_EQ(gm().GetState(), GameManager::State::Fight);
    GameEventManager::SendEvent(GameEventType::NotificationDeadPlayer);
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::Won);
    EXPECT_EQ(gm().GetState(), GameManager::State::Fight);

    // Setting up the level is what clears the result and puts the manager back to waiting, so the
    // drag below can start a fight and the death after it can decide a new one.
    gm().InitLevel();
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::None);
    GameEventManager::SendEvent(GameEventType::NotificationDragStart);
    GameEventManager::SendEvent(GameEventType::NotificationDeadPlayer);
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::Lost);
}

TEST_F(MatchTest, FighterFallingOffTheStageLosesTheBout) {
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    Player* enemy = PlayerManager::GetEnemy();
    // The side limit XLimit is 14 by default, so 14.5 is just outside. Moving the transform kills
    // nobody by itself; the position is checked when a frame runs.
    enemy->transform()->SetPosition({14.5f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::Won);
}

TEST_F(MatchTest, SideLimitCanBeSwitchedOffButFallingAlwaysKills) {
    // With the switch off, x = -20 is far past the limit of 14 and still harmless. The depth check
    // does not consult the switch, and the later position has x = 0, so that death can come only
    // from the fall.
    ThirdParty::ConfigData::SetLocalValue(ThirdParty::Config::XLimitOverGameSet, false);
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    Player* player = PlayerManager::GetPlayer();
    player->transform()->SetPosition({-20.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(player->IsAlive());
    player->transform()->SetPosition({0.0f, -12.0f, 0.0f});  // hips at -11
    Frames(1);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::Lost);
}

TEST_F(MatchTest, HapticsAreThrottledToOnePerThirtiethOfASecond) {
    struct Case {
        float gap;
        int plays;
    };
    // One thirtieth is about 0.033 s. A gap of 0.02 s falls inside it, so the second request is
    // dropped and 1 play is counted; 0.05 s is past it, so both play.
    for (Case c : {Case{0.02f, 1}, Case{0.05f, 2}}) {
        Frames(10);  // well past the last haptic
        int before = sdk::Haptics::PlayCount();
        GameEventManager::SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::LightImpact);
        rt->Frame(c.gap);
        GameEventManager::SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::LightImpact);
        EXPECT_EQ(sdk::Haptics::PlayCount() - before, c.plays) << c.gap;
    }
    // an argument of another kind is ignored
    int before = sdk::Haptics::PlayCount();
    Frames(10);
    GameEventManager::SendEvent(GameEventType::CommandHaptic, 4);
    EXPECT_EQ(sdk::Haptics::PlayCount(), before);
}

TEST_F(MatchTest, NoHapticsWhenVibrationIsOff) {
    Data::SetIsVibrationOn(false);
    Frames(10);
    int before = sdk::Haptics::PlayCount();
    GameEventManager::SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::HeavyImpact);
    EXPECT_EQ(sdk::Haptics::PlayCount(), before);
    // the throttle clock did not move: switched back on, the very next request plays
    Data::SetIsVibrationOn(true);
    GameEventManager::SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::HeavyImpact);
    EXPECT_EQ(sdk::Haptics::PlayCount(), before + 1);
}

TEST_F(MatchTest, CameraShakeNeedsAPositiveFloat) {
    ImpulseSource* impulse = gm().ImpulseSourceRef;
    // The argument must hold exactly a float. The int 6 is refused although it is positive, as
    // std::any does no conversion, and an empty argument is refused like zero and negative
    // strengths.
    for (std::any arg : {std::any(0.0f), std::any(-2.0f), std::any(6), std::any()})
        GameEventManager::SendEvent(GameEventType::CommandShakeCamera, arg);
    EXPECT_EQ(impulse->ImpulseCount(), 0);
    GameEventManager::SendEvent(GameEventType::CommandShakeCamera, 6.0f);
    EXPECT_EQ(impulse->ImpulseCount(), 1);
    EXPECT_FLOAT_EQ(impulse->LastStrength(), 6.0f);
}

TEST_F(MatchTest, BossAndBonusLevels) {
    struct Case {
        int level;
        bool boss;
    };
    // BossStageCount is 3 by default, so multiples of 3 are boss levels: 3 and 6 are, 7 is not.
    // With the default settings the bonus stage falls on the same levels.
    for (Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{6, true}, Case{7, false}}) {
        Data::SetCurrentLevel(c.level);
        EXPECT_EQ(gm().IsBossStage(), c.boss) << c.level;
        EXPECT_EQ(gm().IsBonusStage(), c.boss) << c.level;
    }
    // Level 4 is no boss level, so only WallBonusAllStage can make it a bonus stage.
    // EnableWallBreakBonus is the master switch: turned off, it wins over WallBonusAllStage.
    Data::SetCurrentLevel(4);
    ThirdParty::ConfigData::SetLocalValue(ThirdParty::Config::WallBonusAllStage, true);
    EXPECT_TRUE(gm().IsBonusStage());
    ThirdParty::ConfigData::SetLocalValue(ThirdParty::Config::EnableWallBreakBonus, false);
    EXPECT_FALSE(gm().IsBonusStage());
    // A count of 0 means no boss levels at all, so even level 3 is an ordinary one. It has to be
    // handled before any remainder is taken, as dividing by 0 is undefined.
    ThirdParty::ConfigData::SetLocalValue(ThirdParty::Config::BossStageCount, 0);
    Data::SetCurrentLevel(3);
    EXPECT_FALSE(gm().IsBossStage());
}

TEST_F(MatchTest, RetryKeepsRewardPowupLevelAndNextLevelClearsIt) {
    GameEventManager::SendEvent(GameEventType::NotificationRewardPowupRetry);
    GameEventManager::SendEvent(GameEventType::NotificationRewardPowupRetry);
    EXPECT_EQ(GameManager::RewardPowupLevel(), 2);
    GameEventManager::SendEvent(GameEventType::CommandRetryLevel);
    Frames(3);
    EXPECT_EQ(GameManager::RewardPowupLevel(), 2);
    EXPECT_EQ(Data::CurrentLevel(), 1);
    // the effect object of level 2 shows after the reload
    const auto& effects = gm().PowerUpEffectList;
    ASSERT_EQ(effects.size(), 3u);
    // Effects are indexed by level minus 1, and only the current level's one is active: level 2
    // turns on index 1 and leaves index 0 off.
    EXPECT_FALSE(effects[0]->ActiveSelf());
    EXPECT_TRUE(effects[1]->ActiveSelf());
    EXPECT_FALSE(effects[2]->ActiveSelf());
    GameEventManager::SendEvent(GameEventType::CommandNextLevel);
    Frames(3);
    EXPECT_EQ(GameManager::RewardPowupLevel(), 0);
    EXPECT_EQ(Data::CurrentLevel(), 2);
}

TEST_F(MatchTest, RewardPowupLevelStopsAtItsMaximum) {
    for (int i = 0; i < 5; ++i)
        GameEventManager::SendEvent(GameEventType::NotificationRewardPowupRetry);
    EXPECT_EQ(GameManager::RewardPowupLevel(), 3);
    GameEventManager::SendEvent(GameEventType::CommandNextLevel);
    Frames(2);
}

TEST_F(MatchTest, ReloadLeavesOnlyTheNewScenesHandlers) {
    // The old scene's handlers have to go on a reload. If they stayed, this count would grow and
    // one start command would be handled twice; the static player list would likewise hold more
    // than two fighters.
    size_t before = GameEventManager::HandleCount(GameEventType::CommandStartLevel);
    GameEventManager::SendEvent(GameEventType::CommandRetryLevel);
    Frames(3);
    EXPECT_EQ(GameEventManager::HandleCount(GameEventType::CommandStartLevel), before);
    EXPECT_EQ(PlayerManager::PlayerList().size(), 2u);
}

TEST_F(MatchTest, UpgradesCostCoinsUpToTheCap) {
    Data::SetCoin(50);
    Data::SetAtkLevel(2);  // the next level costs 50
    Watch();
    GameEventManager::SendEvent(GameEventType::CommandUpAtk);
    EXPECT_EQ(Data::AtkLevel(), 3);
    EXPECT_EQ(Data::Coin(), 0);
    EXPECT_EQ(Count(GameEventType::NotificationChangeAtk), 1);
    EXPECT_EQ(Count(GameEventType::NotificationChangeCoin), 1);
    GameEventManager::SendEvent(GameEventType::CommandUpAtk);  // too poor: nothing bought
    EXPECT_EQ(Data::AtkLevel(), 3);
    EXPECT_EQ(Count(GameEventType::NotificationChangeAtk), 1);
    Data::SetCoin(10000);
    Data::SetDefLevel(30);
    GameEventManager::SendEvent(GameEventType::CommandUpDef);  // at the cap: ignored
    EXPECT_EQ(Data::DefLevel(), 30);
    EXPECT_EQ(Data::Coin(), 10000);
}

TEST_F(MatchTest, CoinsNeverGoBelowZeroNorWrapPastTheTop) {
    Data::SetCoin(30);
    gm().AddCoin(-100, "skin_open");
    EXPECT_EQ(Data::Coin(), 0);
    // The smallest int has no positive counterpart, so code that negates the sum to compare or
    // report it would overflow.
    gm().AddCoin(std::numeric_limits<int>::min(), "skin_open");
    EXPECT_EQ(Data::Coin(), 0);
    Data::SetCoin(30);
    gm().AddCoin(std::numeric_limits<int>::max(), "level_end");
    EXPECT_EQ(Data::Coin(), std::numeric_limits<int>::max());
    gm().AddCoin(40, "level_end");
    EXPECT_EQ(Data::Coin(), std::numeric_limits<int>::max());
    Watch();
    // A sum of 0 still announces the balance once, so listeners hear of it even when nothing
    // changed.
    gm().AddCoin(0, "skin_shop_ad");
    EXPECT_EQ(Count(GameEventType::NotificationChangeCoin), 1);
}

TEST_F(MatchTest, CoinsPurchasesAndThePowerUpReportToAnalytics) {
    std::vector<std::string> sent;
    const int listener = sdk::Analytics::AddListener([&](const sdk::AnalyticsEvent& e) {
        std::string line = e.name;
        for (const auto& p : e.params)
            line += " " + p.name + "=" +
                    (std::holds_alternative<std::string>(p.value)
                         ? std::get<std::string>(p.value)
                         : std::to_string(std::get<int64_t>(p.value)));
        sent.push_back(line);
    });
    Data::SetCoin(30);
    gm().AddCoin(300, "skin_shop_ad");
    gm().AddCoin(-1000, "skin_open");  // more than there is: 0 left, the whole sum reported
    gm().AddCoin(0, "skin_open");
    EXPECT_EQ(Data::Coin(), 0);
    Data::SetCoin(20);
    Data::SetAtkLevel(1);
    GameEventManager::SendEvent(GameEventType::CommandUpAtk);
    for (int i = 0; i < 4; ++i)
        GameEventManager::SendEvent(GameEventType::NotificationRewardPowupRetry);
    sdk::Analytics::RemoveListener(listener);
    const std::vector<std::string> expected = {
        "earn_virtual_currency earn_type=skin_shop_ad value=300",
        "spend_virtual_currency spend_type=skin_open value=1000",
        "powup_atk value=2 level_number=1",
        "reward_powup value=1 level_number=1",
        "reward_powup value=2 level_number=1",
        "reward_powup value=3 level_number=1",
        "reward_powup value=3 level_number=1",  // at the top it stays, and still reports
    };
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(Data::Coin(), 0) << "the purchase's spend is no currency event";
    GameEventManager::SendEvent(GameEventType::CommandNextLevel);
    Frames(2);
}

TEST_F(MatchTest, TheRewardedListenerIsAttachedOnlyWhileARequestWaits) {
    ThirdParty::AdDisplay& ads = ThirdParty::AdDisplay::Current();
    ThirdParty::BoolEvent& results =
        HyperCasualTemplate::StaticValues::ThirdPartyManager->RewardedAdCallback();
    // Other listeners may already be attached to the shared event, so the case compares with this
    // starting count.
    const size_t others = results.ListenerCount();
    Frames(40);  // the first ads have loaded
    std::vector<std::string> outcomes;
    auto ask = [&](const char* who) {
        gm().ShowRewarded("skin_shop", [&outcomes, who](bool done) {
            outcomes.push_back(std::string(who) + (done ? ":true" : ":false"));
        });
    };
    // The answer comes after 0.2 s, about 12 frames, which leaves room to ask again while the
    // video plays. The 20 frames below are enough for that late answer to arrive.
    ads.Script(ThirdParty::AdDisplay::Answer::Watched, 0.2f);
    ask("first");
    EXPECT_TRUE(gm().RewardedListening());
    EXPECT_EQ(results.ListenerCount(), others + 1);
    // asked again while the video plays: the second request takes the place of the first,
    // and gets no ad (the one there is, is on screen)
    ask("second");
    // No frame has run since the second request, so its refusal is delivered inside ShowRewarded,
    // and the listener is detached along with it.
    EXPECT_EQ(outcomes, std::vector<std::string>{"second:false"});
    EXPECT_FALSE(gm().RewardedListening());
    EXPECT_EQ(results.ListenerCount(), others);
    Frames(20);
    EXPECT_EQ(outcomes, std::vector<std::string>{"second:false"}) << "the first is forgotten";
    Frames(40);  // the next one has loaded

    // closed before its reward: no outcome, and the wait is over, so the reward of a later
    // ad for someone else never reaches this caller
    ads.Script(ThirdParty::AdDisplay::Answer::Closed);
    ask("closed");
    Frames(1);
    EXPECT_FALSE(gm().RewardedListening());
    EXPECT_EQ(results.ListenerCount(), others);
    // Stands for a reward earned by another caller: had the listener stayed attached, this would
    // add a second outcome.
    results.Invoke(true);
    EXPECT_EQ(outcomes.size(), 1u);

    Frames(40);
    ads.Script(ThirdParty::AdDisplay::Answer::Watched);
    ask("watched");
    Frames(1);
    EXPECT_EQ(outcomes.back(), "watched:true");
    EXPECT_EQ(results.ListenerCount(), others);
}

TEST_F(MatchTest, TheNextLevelIsTakenOnceABout) {
    GameEventManager::SendEvent(GameEventType::CommandNextLevel);
    GameEventManager::SendEvent(GameEventType::CommandNextLevel);
    // All three arrive before a frame runs, while the first request is still pending. It alone
    // counts: the level goes from 1 to 2, not to 3, and the retry does not cancel it.
    GameEventManager::SendEvent(GameEventType::CommandRetryLevel);
    Frames(2);
    EXPECT_EQ(Data::CurrentLevel(), 2) << "a double tap must not skip a level";
}

}  // namespace
