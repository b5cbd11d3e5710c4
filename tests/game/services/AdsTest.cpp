#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/AdCard.h"
#include "game/services/AdManager.h"
#include "game/services/AdStandIn.h"
#include "game/services/AppReview.h"
#include "game/services/SendEvent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

using ThirdParty::AdManager;
using ThirdParty::AdStandIn;
using Answer = AdStandIn::Answer;
using Format = AdStandIn::Format;

namespace {

// The ad front over the stand-in, in a runtime of its own; the analytics it sends and the
// requests the stand-in answered are kept.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        ThirdParty::SendEvent::SetSink(
            [this](const std::string& name, const ThirdParty::SendEvent::Parameters& p) {
                analytics.push_back(name + ":" + p.at(0).second.As<std::string>());
            });
        Ads().SetObserver([this](Format f, const std::string& placement, Answer a) {
            answered.push_back(std::string(AdStandIn::ToString(f)) + ":" + placement + ":" +
                               AdStandIn::ToString(a));
        });
    }
    void TearDown() override { ThirdParty::SendEvent::SetSink(nullptr); }

    AdStandIn& Ads() { return AdStandIn::Current(); }
    void Frames(int n) { rt.Frames(n, 1.0f / 60.0f); }

    engine::Runtime rt;
    AdManager ads;
    std::vector<std::string> analytics, answered;
};

TEST_F(AdsTest, AnInterstitialCallsBackOnceWhateverItsEnd) {
    struct Case {
        Answer answer;
        bool viewed;  // reported as watched to analytics
    };
    for (Case c :
         {Case{Answer::Watched, true}, Case{Answer::Closed, true}, Case{Answer::Failed, false}}) {
        analytics.clear();
        Ads().Script(c.answer);
        std::vector<std::string> calls;
        ads.ShowInterstitial("level_end", [&](const std::string& p) { calls.push_back(p); });
        EXPECT_EQ(calls, std::vector<std::string>{"level_end"}) << AdStandIn::ToString(c.answer);
        EXPECT_EQ(analytics.size(), c.viewed ? 1u : 0u);
        EXPECT_FALSE(ads.InterstitialPending()) << "the listener is gone with the request";
        EXPECT_FALSE(Ads().OnInterstitialState.HasObservers());
    }
    EXPECT_EQ(answered.back(), "interstitial:level_end:failed");
}

TEST_F(AdsTest, ARewardedAdCallsBackTrueOrFalseAndAClosedOneOnlyItsCloser) {
    struct Case {
        Answer answer;
        int trueCalls, falseCalls, closed;
    };
    const Case cases[] = {
        {Answer::Watched, 1, 0, 0}, {Answer::Failed, 0, 1, 0}, {Answer::Closed, 0, 0, 1}};
    for (const Case& c : cases) {
        analytics.clear();
        Ads().Script(c.answer);
        int yes = 0, no = 0, closed = 0;
        ads.ShowRewarded(
            "append_coin", [&](bool earned) { (earned ? yes : no)++; }, [&] { ++closed; });
        EXPECT_EQ(yes, c.trueCalls) << AdStandIn::ToString(c.answer);
        EXPECT_EQ(no, c.falseCalls);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(analytics, std::vector<std::string>{"dad_play_reward:append_coin"})
            << "sent whatever the outcome";
        EXPECT_FALSE(ads.RewardedPending());
        EXPECT_FALSE(Ads().RewardedAdCallback.HasObservers());
    }
    // without a closer a closed video is simply nothing
    Ads().Script(Answer::Closed);
    int calls = 0;
    ads.ShowRewarded("append_coin", [&](bool) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST_F(AdsTest, AnAdThatLastsStopsTheGameAndASecondRequestTakesTheFirstsPlace) {
    Ads().Script(Answer::Watched, 0.5f);
    int first = 0, second = 0;
    ads.ShowRewarded("append_coin", [&](bool) { ++first; });
    EXPECT_TRUE(Ads().IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    ads.ShowRewarded("powerup_retry", [&](bool) { ++second; });
    Frames(20);
    EXPECT_TRUE(Ads().IsShowing()) << "real seconds, not game ones";
    Frames(15);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(answered, std::vector<std::string>{"rewarded:powerup_retry:watched"});
}

TEST_F(AdsTest, ThePlayersCardWatchedToTheEndEarnsTheReward) {
    Ads().AskThePlayer();
    int earned = 0, closed = 0;
    ads.ShowRewarded(
        "append_coin", [&](bool e) { earned += e; }, [&] { ++closed; });
    ThirdParty::AdCard* card = Ads().Card(Format::Rewarded);
    ASSERT_NE(card, nullptr);
    Frames(static_cast<int>(ThirdParty::AdCard::kRewardedSeconds * 60) + 2);
    EXPECT_TRUE(card->RewardEarned());
    EXPECT_EQ(earned, 0) << "the reward comes as the video closes";
    card->OnClickClose();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(answered.back(), "rewarded:append_coin:watched");
    card->OnClickClose();  // closed already: nothing more
    EXPECT_EQ(earned, 1);
}

TEST_F(AdsTest, AFrontGoneWhileItsAdShowsIsNotCalled) {
    Ads().Script(Answer::Watched, 0.2f);
    int calls = 0;
    {
        AdManager gone;
        gone.ShowInterstitial("level_retry", [&](const std::string&) { ++calls; });
    }
    Frames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Ads().IsShowing());
    ThirdParty::AppReview::ShowAppReview(3);  // there to be called, nothing yet behind it
}

TEST(SendEventTest, ParametersGoOutInOrderAndAnEmptyOneIsAnError) {
    std::vector<std::string> keys;
    ThirdParty::SendEvent::SetSink(
        [&](const std::string& name, const ThirdParty::SendEvent::Parameters& p) {
            keys.push_back(name);
            for (const auto& [k, v] : p)
                keys.push_back(k + "=" + v.As<std::string>());
        });
    ThirdParty::SendEvent::SendEarnVirtualCurrency("skin_shop_ad", 300);
    EXPECT_EQ(keys, (std::vector<std::string>{"earn_virtual_currency", "earn_type=skin_shop_ad",
                                              "value=300"}));
    EXPECT_THROW(ThirdParty::SendEvent::Send("broken", {{"value", ThirdParty::BoxedValue()}}),
                 std::invalid_argument);
    ThirdParty::SendEvent::SetSink(nullptr);
    ThirdParty::SendEvent::SendDadPlayReward("skin_shop");  // nowhere to go: fine
}

}  // namespace
