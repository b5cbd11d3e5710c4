#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "game/bot/BotPlayer.h"
#include "game/bot/BotRandom.h"
#include "game/bot/BoutWatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/fighters/JointAnchorPoint.h"
#include "game/fighters/Player.h"
#include "game/ui/HudManager.h"
#include "platform/engine/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameBoot.h"

using namespace TavrikBattle;
using GameLib::GameEventManager;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;

namespace {

// The game booted with the bot (when given a setup) and a bout watcher plugged in, as the demo
// and the balance workers run it; every bus event is noted with its frame.
class BotTest : public ::testing::Test {
protected:
    void TearDown() override { gameboot::EndGame(rt); }

    void Boot(std::optional<BotPlayer::Setup> setup, int level = 1) {
        if (rt) gameboot::EndGame(rt);
        bot = nullptr;
        records.clear();
        events.clear();
        rt = gameboot::BootGame(level, 3, [&](engine::Runtime& r) {
            // the game's own draws too: the enemy's choices
            engine::Random::InitState(setup ? static_cast<uint32_t>(setup->seed) : 1u);
            if (setup) bot = r.AddSystem<BotPlayer>(*setup);
            watcher =
                r.AddSystem<BoutWatcher>([this](const BoutRecord& b) { records.push_back(b); });
        });
        GameEventManager::SetObserver([this](const GameLib::GameEvent& e) {
            events.emplace_back(rt->GetClock().frameCount, e.EventType);
        });
    }
    void Seconds(double s) { rt->Frames(static_cast<int>(s * 60.0 + 0.5)); }
    int Count(GameEventType type) const {
        int n = 0;
        for (const auto& [frame, t] : events)
            n += t == type;
        return n;
    }
    static BotPlayer::Setup Bot(float strength, uint64_t seed = 7) {
        BotPlayer::Setup s;
        s.seed = seed;
        s.strength = strength;
        return s;
    }

    std::unique_ptr<engine::Runtime> rt;
    BotPlayer* bot = nullptr;
    BoutWatcher* watcher = nullptr;
    std::vector<BoutRecord> records;
    std::vector<std::pair<int64_t, GameEventType>> events;
};

TEST(BotRandomTest, OneSeedOneSequenceWithinItsBounds) {
    BotRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        differs = differs || v != c.Value();
        const int k = a.Range(3, 7);
        b.Range(3, 7);
        EXPECT_GE(k, 3);
        EXPECT_LT(k, 7);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
    EXPECT_NE(BotRandom::Mix(1, 2), BotRandom::Mix(2, 1));
    EXPECT_NE(BotRandom::Mix(1, 2), BotRandom::Mix(1, 3));
}

TEST_F(BotTest, PlaysItsFighterThroughTheLimbHandlesLikeAFinger) {
    Boot(Bot(0.8f));
    Seconds(6);
    EXPECT_GE(bot->PullCount(), 2);
    EXPECT_GE(Count(GameEventType::NotificationDragStart), 2) << "touches on a handle";
    EXPECT_GE(Count(GameEventType::NotificationAttackPlayer), 1) << "releases fire the limb";
    EXPECT_GE(Count(GameEventType::NotificationDragPow), 10) << "frames of pulling";
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_NE(GameManager::Instance->GetState(), GameManager::State::StartWait)
        << "the first drag starts the fight";
}

TEST_F(BotTest, TheSameSeedPlaysTheSameBout) {
    auto play = [&](uint64_t seed) {
        Boot(Bot(0.6f, seed));
        Seconds(8);
        return events;
    };
    // The first game of a process builds the cached tables, drawing on the game's generator:
    // played once before, every bout after starts alike.
    play(10);
    const auto first = play(11);
    EXPECT_EQ(play(11), first);
    EXPECT_NE(play(12), first);
}

// A strong bot pulls each limb back from the enemy so it flies at it; a flailing one pulls
// any way at all.
TEST_F(BotTest, StrongPullsAimBackFromTheEnemyWeakOnesGoAnyWay) {
    struct Case {
        float strength;
        bool allAway;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.strength);
        Boot(Bot(c.strength, 3));
        int pulls = 0, away = 0;
        bool touching = false;
        for (int f = 0; f < 60 * 25 && GameManager::Instance &&
                        GameManager::Instance->DecidedResult() == GameManager::Result::None;
             ++f) {
            rt->Frame(1.0f / 60.0f);
            if (bot->Touching() && !touching) {
                const Player* me = PlayerManager::GetPlayer();
                const Player* foe = PlayerManager::GetEnemy();
                const float toFoe = foe->GetCenterPos().x - me->GetCenterPos().x;
                ++pulls;
                away += bot->CurrentPull().offset.x * toFoe < 0;
            }
            touching = bot->Touching();
        }
        ASSERT_GE(pulls, 4);
        if (c.allAway)
            EXPECT_EQ(away, pulls);
        else
            EXPECT_LT(away, pulls);
    }
}

TEST_F(BotTest, LetsGoWhenItsFighterIsKnockedDown) {
    Boot(Bot(1.0f));
    for (int f = 0; f < 600 && !bot->Touching(); ++f)
        rt->Frame(1.0f / 60.0f);
    ASSERT_TRUE(bot->Touching());
    PlayerManager::GetPlayer()->ToRagdoll();
    rt->Frame(1.0f / 60.0f);
    EXPECT_FALSE(bot->Touching());
}

// After the result the bot answers the result screen as a player would, tapping its buttons:
// the reward claimed with the ad or declined, then the next level after a win; the power-up
// retry or the plain one after a loss. The watcher hands on the bout, coins and all, as the
// next one loads.
TEST_F(BotTest, AnswersTheResultScreenWithTapsAndTheBoutIsScored) {
    struct Case {
        bool enemyFalls;
        float offerChance;
        std::vector<std::string> taps;
        int levelAfter;
        BoutRecord::Outcome outcome;
        int coins;
        bool offerTaken;
        int powupLevelAfter;
    };
    const Case cases[] = {
        {true, 0.0f, {"RewardNoThanks"}, 3, BoutRecord::Outcome::Won, 50, false, 0},
        {true,
         1.0f,
         {"RewardCoinAdButton", "RewardNoThanks"},
         3,
         BoutRecord::Outcome::Won,
         150,
         true,
         0},
        {false, 0.0f, {"SmallContinueButton"}, 2, BoutRecord::Outcome::Lost, 0, false, 0},
        {false, 1.0f, {"RewardPowupRetry"}, 2, BoutRecord::Outcome::Lost, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemyFalls << " " << c.offerChance);
        BotPlayer::Setup setup = Bot(0.5f);
        setup.resultPause = 0.5f;
        setup.offerChance = c.offerChance;
        Boot(setup, 2);
        const int powupBefore = GameManager::RewardPowupLevel();
        Seconds(2);
        (c.enemyFalls ? PlayerManager::GetEnemy() : PlayerManager::GetPlayer())->Dead();
        rt->Frame(1.0f / 60.0f);
        EXPECT_TRUE(watcher->Decided());
        std::vector<std::string> taps;
        for (int f = 0; f < 60 * 10 && records.empty(); ++f) {
            rt->Frame(1.0f / 60.0f);
            if (records.empty()) taps = bot->Tapped();
        }
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(Data::CurrentLevel(), c.levelAfter);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, 2);
        EXPECT_EQ(records[0].outcome, c.outcome);
        EXPECT_EQ(records[0].coins, c.coins);
        EXPECT_EQ(records[0].offerTaken, c.offerTaken);
        EXPECT_GT(records[0].seconds, 0.0);
        EXPECT_EQ(GameManager::RewardPowupLevel() - powupBefore, c.powupLevelAfter);
        EXPECT_TRUE(watcher->InBout()) << "the next bout is under way";
        EXPECT_TRUE(bot->Tapped().empty()) << "a new result screen, nothing tapped yet";
    }
}

// A tap is a finger's: a button under something else (here a sheet over the whole screen)
// cannot be tapped, so the bot waits until it can.
TEST_F(BotTest, TapsOnlyAButtonItCanSee) {
    BotPlayer::Setup setup = Bot(0.5f);
    setup.resultPause = 0.2f;
    setup.offerChance = 0.0f;
    Boot(setup, 2);
    Seconds(1);
    ui::RectTransform* sheet = ui::RectTransform::Create("Sheet");
    sheet->gameObject()->AddComponent<ui::Canvas>()->SetSortOrder(5000);
    sheet->gameObject()->AddComponent<ui::Image>();
    sheet->Stretch(-2000, -2000, -2000, -2000);
    PlayerManager::GetEnemy()->Dead();
    Seconds(8);
    EXPECT_TRUE(bot->Tapped().empty());
    EXPECT_TRUE(records.empty()) << "still on the result screen";
    sheet->gameObject()->SetActive(false);
    Seconds(4);  // the tap, then the mystery gauge between next and the next level
    EXPECT_EQ(Data::CurrentLevel(), 3);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].coins, 50);
}

TEST_F(BotTest, TheWatcherCountsTheBlowsOfTheFightOnly) {
    Boot(std::nullopt);
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    Seconds(1.5);
    GameEventManager::SendEvent(GameEventType::NotificationDamageEnemy, true);
    GameEventManager::SendEvent(GameEventType::NotificationDamageEnemy, false);
    GameEventManager::SendEvent(GameEventType::NotificationDamagePlayer, true);
    GameEventManager::SendEvent(GameEventType::NotificationExAttackPlayer,
                                JointAnchor::JointId::HandR);
    EXPECT_NEAR(watcher->FightSeconds(), 1.5, 0.02);
    PlayerManager::GetEnemy()->Dead();
    rt->Frame(1.0f / 60.0f);
    GameEventManager::SendEvent(GameEventType::NotificationDamageEnemy, true);  // after it
    BotPlayer::GoOn(true);
    rt->Frame(1.0f / 60.0f);
    ASSERT_EQ(records.size(), 1u);
    const BoutRecord& r = records[0];
    EXPECT_EQ(r.outcome, BoutRecord::Outcome::Won);
    EXPECT_EQ(r.hitsGiven, 2);
    EXPECT_EQ(r.hitsTaken, 1);
    EXPECT_EQ(r.exAttacks, 1);
    EXPECT_EQ(r.coins, 0);
    EXPECT_NEAR(r.seconds, 1.5, 0.05);
}

TEST_F(BotTest, ABoutWithoutAResultCanBeCalledOff) {
    Boot(std::nullopt);
    Seconds(0.5);
    watcher->TimeOut();
    watcher->Finish();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].outcome, BoutRecord::Outcome::TimedOut);
    EXPECT_FALSE(watcher->InBout());
}

// The offer of a secret skin never holds a demo: the bot declines it with a tap and the next
// level comes.
TEST_F(BotTest, DeclinesTheMysteriousBonusOffer) {
    BotPlayer::Setup setup = Bot(0.5f);
    setup.resultPause = 0.5f;
    setup.offerChance = 0.0f;
    Boot(setup, 1);
    Data::SetMysteriousPercent(80);
    Seconds(1);
    PlayerManager::GetEnemy()->Dead();
    std::vector<std::string> taps;
    for (int f = 0; f < 60 * 15 && records.empty(); ++f) {
        rt->Frame(1.0f / 60.0f);
        if (records.empty()) taps = bot->Tapped();
    }
    EXPECT_EQ(taps, (std::vector<std::string>{"RewardNoThanks", "OnClickCancelGetSkinButton"}));
    EXPECT_EQ(Data::CurrentLevel(), 2);
    EXPECT_FALSE(Data::Skin().Has("HAT_03")) << "declined, not claimed";
    EXPECT_EQ(Data::MysteriousPercent(), 14);
}

}  // namespace
