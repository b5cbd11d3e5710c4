/*
 * Runs ad requests through AdManager down to the display that ends them, and checks three separate
 * results: the caller's callback, the analytics event and the outcome seen by the trace observer.
 * Start boots the services with a chosen fill rate and interval, then creates the front and lets
 * the first loads finish. Tests script the display's answer before making a request, then advance
 * frames or seconds to reach its end. Time scale is checked along the way, since a showing ad
 * freezes the game and must release it afterwards.
 */
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "game/data/ConfigData.h"
#include "game/services/AdCard.h"
#include "game/services/AdDisplay.h"
#include "game/services/AdManager.h"
#include "game/services/AdTrace.h"
#include "game/services/AppLovinController.h"
#include "game/services/AppLovinModel.h"
#include "platform/engine/Time.h"

namespace {

using ThirdParty::AdDisplay;
using ThirdParty::AdManager;
using ThirdParty::AdTrace;
using Answer = AdDisplay::Answer;

// The ad front over the real services: the service manager, the ad controller, the local
// mediation and the display its ads end on. What analytics got and how each request ended (the
// trace's view) are kept as text.
class AdsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The observer captures this fixture, so TearDown has to clear it before the fixture goes
        // away. Each outcome becomes one line, with the reason added only when there is one, as in
        // "interstitial:level_end:failed:display".
        AdTrace::SetObserver([this](const AdTrace::Outcome& o) {
            std::string line = std::string(sdk::AdFormatName(o.format)) + ":" + o.placement + ":" +
                               sdk::AdEndingName(o.answer);
            if (!o.reason.empty()) line += ":" + o.reason;
            ended.push_back(line);
        });
    }
    void TearDown() override {
        AdTrace::SetObserver(nullptr);
        // The front goes before the base fixture tears down the services it was working with.
        front.reset();
        ServicesFixture::TearDown();
    }

    // The game started with ads that load at once, and `interval` seconds between
    // interstitials.
    void Start(double fill = 1.0, int interval = 0) {
        // The fill rate has to be in place before Boot, because the first loads use it within the
        // frames that Start runs.
        QuickAds(fill);
        Boot();
        ThirdParty::ConfigData::SetLocalValue(ThirdParty::Config::AdInterval, interval);
        listener = sdk::Analytics::AddListener([this](const sdk::AnalyticsEvent& e) {
            // Only the first parameter is kept, and it must hold a string; an event with no
            // parameters would throw here.
            analytics.push_back(e.name + ":" + std::get<std::string>(e.params.at(0).value));
        });
        front = std::make_unique<AdManager>();
        Frames(2);  // the first ads have loaded (or failed to)
    }
    AdDisplay& Display() { return AdDisplay::Current(); }
    ThirdParty::AppLovinModel& Model() { return *Manager()->appLovin->model; }
    // Advances relative to the current game time, unlike RunUntil, which takes an absolute time.
    void Seconds(double s) { RunUntil(rt->GetClock().time + s); }

    std::unique_ptr<AdManager> front;
    std::vector<std::string> analytics, ended;
    int listener = 0;
};

TEST_F(AdsTest, AnInterstitialComesAFifthOfASecondLaterAndCallsBackOnceWhateverItsEnd) {
    struct Case {
        Answer answer;
        const char* ended;
        bool viewed;  // reported to analytics
    };
    const Case cases[] = {
        {Answer::Watched, "interstitial:level_end:watched", true},
        {Answer::Closed, "interstitial:level_end:closed", true},
        {Answer::Failed, "interstitial:level_end:failed:display", false},
    };
    Start();
    // The cases share one running game. An interval of 0 lets interstitials follow one another,
    // and the lists are cleared so that each case sees just its own events.
    for (const Case& c : cases) {
        analytics.clear();
        ended.clear();
        Display().Script(c.answer);
        std::vector<std::string> calls;
        front->ShowInterstitial("level_end", [&](const std::string& p) { calls.push_back(p); });
        EXPECT_TRUE(calls.empty()) << "not before the delay";
        // The request falls due 0.2 s after it is made; 0.25 s leaves a few frames for the ad to
        // show, end and call back.
        Seconds(0.25);
        EXPECT_EQ(calls, std::vector<std::string>{"level_end"}) << c.ended;
        EXPECT_EQ(ended, std::vector<std::string>{c.ended});
        EXPECT_EQ(analytics.size(), c.viewed ? 1u : 0u);
        EXPECT_FALSE(front->InterstitialPending()) << "the listener is gone with the request";
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        Frames(2);  // the next one loads
    }
}

TEST_F(AdsTest, AnInterstitialThatCannotBeShownCallsBackAtOnceOrWhenDue) {
    Start(1.0, /*interval=*/10);
    std::vector<std::string> calls;
    auto ask = [&] {
        front->ShowInterstitial("level_retry", [&](const std::string& p) { calls.push_back(p); });
    };
    // The interval check happens inside the request itself, so the callback has already run when
    // ask returns and no frame is needed.
    ask();  // a second into the run: inside the interval
    EXPECT_EQ(calls.size(), 1u) << "refused inside the request";
    EXPECT_EQ(ended.back(), "interstitial:level_retry:failed:interval");
    EXPECT_EQ(Model().GetInterstitialState(), ThirdParty::InterstitialState::NotReady);

    // past the interval, with nothing loaded: found out when it is due
    gameboot::EndGame(rt);
    // The second half needs a new game whose ads never fill. The ended list still holds the
    // refusal from the first half, which is why the later check looks at its last entry.
    ResetServices();
    Start(/*fill=*/0, /*interval=*/0);
    calls.clear();
    ask();
    // With an interval of 0 the request is accepted and waits out its delay. That nothing is
    // loaded comes to light only when it falls due, so the callback must not have run yet.
    EXPECT_TRUE(calls.empty());
    Seconds(0.25);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(ended.back(), "interstitial:level_retry:failed:not_ready");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "MAX Interstitial Ad not ready"));
    EXPECT_TRUE(analytics.empty());
}

TEST_F(AdsTest, ABackgroundLoadWhileARequestWaitsEndsItWithoutTheAnalytics) {
    Start(/*fill=*/0);
    // the first load failed; its retry comes 2 s later, and this time it fills
    sdk::AdMediationSettings filled = sdk::AdMediation::Shared().Settings();
    filled.fillRate = 1;
    sdk::AdMediation::Shared().SetSettings(filled);
    // The timing is tight on purpose. Asked at 1.95 s, the interstitial is due at about 2.15 s,
    // while the retry loads at about 2 s. The first wait ends near 2.10 s, after the load but
    // before the due time, and the request has already ended as not ready. The second wait ends
    // near 2.30 s, after the ad itself has shown, and must not bring another callback.
    RunUntil(1.95);
    int calls = 0;
    front->ShowInterstitial("level_end", [&](const std::string&) { ++calls; });
    Seconds(0.15);
    EXPECT_EQ(Model().InterstisialRetryAttempt(), 0) << "the retry has loaded";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ended, std::vector<std::string>{"interstitial:level_end:failed:not_ready"});
    Seconds(0.2);
    EXPECT_EQ(calls, 1) << "the ad that shows after is nobody's";
    EXPECT_TRUE(analytics.empty());
}

TEST_F(AdsTest, ARewardedAdCallsBackTrueOrFalseAndAClosedOneOnlyItsCloser) {
    // For each answer exactly one of the three counters goes up: closing early calls the closer
    // and never the result callback with false.
    struct Case {
        Answer answer;
        int trueCalls, falseCalls, closed;
        const char* ended;
    };
    const Case cases[] = {
        {Answer::Watched, 1, 0, 0, "rewarded:append_coin:watched"},
        {Answer::Failed, 0, 1, 0, "rewarded:append_coin:failed:display"},
        {Answer::Closed, 0, 0, 1, "rewarded:append_coin:closed"},
    };
    Start();
    for (const Case& c : cases) {
        analytics.clear();
        ended.clear();
        Display().Script(c.answer);
        int yes = 0, no = 0, closed = 0;
        front->ShowRewarded(
            "append_coin", [&](bool earned) { (earned ? yes : no)++; }, [&] { ++closed; });
        // Checked before any frame has run, which proves the event does not wait for the ad's
        // outcome.
        EXPECT_EQ(analytics, std::vector<std::string>{"dad_play_reward:append_coin"})
            << "sent at the request, whatever the outcome";
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game waits for the video";
        Frames(1);
        EXPECT_EQ(yes, c.trueCalls) << c.ended;
        EXPECT_EQ(no, c.falseCalls);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(ended, std::vector<std::string>{c.ended});
        EXPECT_FALSE(front->RewardedPending());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // Gives the next rewarded ad time to load; without it the following case could end as not
        // ready.
        Frames(2);
    }
}

TEST_F(AdsTest, ARewardedAdWithNothingLoadedOrSkippedAnswersInTheRequest) {
    Start(/*fill=*/0);
    // Results pile up across both requests, so the later comparison with {false, true} also proves
    // that neither request answered twice.
    std::vector<bool> results;
    front->ShowRewarded("powerup_retry", [&](bool r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(ended.back(), "rewarded:powerup_retry:failed:not_ready");
    EXPECT_EQ(analytics, std::vector<std::string>{"dad_play_reward:powerup_retry"});

    // Skipping grants the reward even though the fill rate is 0 and nothing has loaded; the trace
    // marks it with the reason "skip".
    Manager()->SetSkipReward(true);
    front->ShowRewarded("skin_open", [&](bool r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(ended.back(), "rewarded:skin_open:watched:skip");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Show Rewarded Ad debug mode."));
    EXPECT_EQ(analytics.size(), 2u);
}

TEST_F(AdsTest, ThePlayersCardWatchedToTheEndEarnsTheRewardAndClosedEarlyOnlyCloses) {
    Start();
    Display().AskThePlayer();
    int earned = 0, closed = 0;
    front->ShowRewarded(
        "append_coin", [&](bool e) { earned += e; }, [&] { ++closed; });
    Frames(1);
    ThirdParty::AdCard* card = Display().Card();
    ASSERT_NE(card, nullptr);
    // Turns the card's length into frames at sixty a second, with two to spare so that the
    // countdown has surely finished.
    Frames(static_cast<int>(ThirdParty::AdCard::kRewardedSeconds * 60) + 2);
    EXPECT_TRUE(card->RewardEarned());
    EXPECT_EQ(earned, 0) << "the reward comes as the video closes";
    card->OnClickClose();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 0);
    card->OnClickClose();  // closed already: nothing more
    EXPECT_EQ(earned, 1);

    // Lets the next rewarded ad load before the second half, where the card is closed after a
    // single frame.
    Frames(2);
    front->ShowRewarded(
        "append_coin", [&](bool e) { earned += e; }, [&] { ++closed; });
    Frames(1);
    ASSERT_NE(Display().Card(), nullptr);
    Display().Card()->OnClickClose();
    // The counter still holds the 1 from the first half, so the early close has added no reward.
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ended.back(), "rewarded:append_coin:closed");
}

TEST_F(AdsTest, AnAdThatLastsHoldsTheGameAndASecondRequestTakesTheFirstsPlace) {
    Start();
    // Half a second is about 30 frames at sixty a second. After 1 + 20 frames the ad must still be
    // up, and after 15 more, 36 in all, it must be gone. The time scale is 0 throughout, so a
    // countdown in game time would never end.
    Display().Script(Answer::Watched, 0.5f);
    std::vector<bool> first, second;
    front->ShowRewarded("append_coin", [&](bool r) { first.push_back(r); });
    Frames(1);
    ASSERT_TRUE(Display().IsShowing());
    // the video on screen is the only one there is: the second request gets none
    front->ShowRewarded("powerup_retry", [&](bool r) { second.push_back(r); });
    EXPECT_EQ(second, std::vector<bool>{false});
    Frames(20);
    EXPECT_TRUE(Display().IsShowing()) << "real seconds, not game ones";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Frames(15);
    EXPECT_FALSE(Display().IsShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The second request replaced the first one's callbacks. When the first video ends as watched,
    // nobody is told: the first caller gets nothing and the second keeps its single false.
    EXPECT_TRUE(first.empty()) << "its place was taken";
    EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(AdsTest, AFrontGoneWhileItsAdShowsIsNotCalled) {
    Start();
    Display().Script(Answer::Watched, 0.2f);
    int calls = 0;
    front->ShowInterstitial("level_retry", [&](const std::string&) { ++calls; });
    front->ShowRewarded("append_coin", [&](bool) { ++calls; });
    // Both requests are still open here, the interstitial waiting out its delay and the video not
    // yet ended. Destroying the front must cut both callbacks off, while the display still has to
    // finish and close.
    front.reset();
    Seconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Display().IsShowing());
}

TEST_F(AdsTest, WithoutServicesAnAdEndsAtOnceWithAWarning) {
    // Ends any game so that no service manager is left; the bare runtime below then gives the
    // front an engine without ad services.
    gameboot::ResetGame();
    engine::Runtime bare;
    AdManager alone;
    int interstitials = 0;
    std::vector<bool> rewarded;
    alone.ShowInterstitial("level_end", [&](const std::string&) { ++interstitials; });
    alone.ShowRewarded("append_coin", [&](bool r) { rewarded.push_back(r); });
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(Count("No ad service is running: "), 2);
    prefs::PlayerPrefs::Close();
}

}  // namespace
