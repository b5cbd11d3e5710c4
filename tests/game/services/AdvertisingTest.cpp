/*
 * Tests the ad services below the front: load retries with growing waits, the minimum interval
 * between interstitials, display failures and rewarded requests. Requests go in through the
 * service manager, and results are read from the model's states, the log and the time scale. Most
 * timings are game times counted from boot, so QuickAds and Watch come before Boot, which starts
 * the first loads.
 */
#include <vector>

#include "ServicesFixture.h"
#include "game/services/AppLovinController.h"
#include "game/services/AppLovinModel.h"
#include "game/services/AppLovinPresenter.h"
#include "platform/engine/Time.h"

namespace {

using ThirdParty::AppLovinPresenter;
using ThirdParty::InterstitialState;
using ThirdParty::RewardedState;

class AdvertisingTest : public ServicesFixture {
protected:
    ThirdParty::AppLovinModel& Model() { return *Manager()->appLovin->model; }
    // Game times of the log lines that start with `prefix`.
    std::vector<double> TimesOf(const std::string& prefix) { return times_[prefix]; }
    // Starts recording when lines with this prefix are logged. It has to run before the lines of
    // interest appear, since earlier ones are not looked up.
    void Watch(const std::string& prefix) {
        // Creates the empty list for the prefix. The sink compares lines only with the keys
        // already in the map, so without this entry nothing would be recorded.
        times_[prefix];
        sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) {
            // Lines logged while no runtime exists are skipped, because there is no game clock to
            // read a time from.
            for (auto& [p, list] : times_)
                if (text.rfind(p, 0) == 0 && engine::Runtime::HasCurrent())
                    list.push_back(engine::Runtime::Current().GetClock().time);
        });
    }
    void TearDown() override {
        // The sink captures this fixture and must be gone before the fixture is; 0 means Watch was
        // never called.
        if (sink_) engine::Log::RemoveSink(sink_);
        ServicesFixture::TearDown();
    }

private:
    std::map<std::string, std::vector<double>> times_;
    int sink_ = 0;
};

TEST_F(AdvertisingTest, RetriesBackOffTwoToTheAttemptUpToSixtyFourSeconds) {
    // The wait is 2 to the power of the attempt, with the attempt counted from 1: attempt 3 gives
    // 8 s and attempt 6 gives 64 s, where it stays.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(AppLovinPresenter::RetryDelay(n), expected[n - 1]) << n;
}

TEST_F(AdvertisingTest, LoadFailuresAreRetriedAfterTwoFourAndEightSeconds) {
    QuickAds(/*fill=*/0);
    Watch("MAX Interstitial failed to load with error code: NoFill");
    Boot();
    // With the first failure near 0 s, the next come near 2, 6 and 14 s. Stopping at 15.5 s
    // catches the fourth but not the fifth, due near 30 s, so the attempt count is exactly 4.
    RunUntil(15.5);
    auto t = TimesOf("MAX Interstitial failed to load with error code: NoFill");
    ASSERT_GE(t.size(), 4u);
    EXPECT_NEAR(t[1] - t[0], 2, 0.05);
    EXPECT_NEAR(t[2] - t[1], 4, 0.05);
    EXPECT_NEAR(t[3] - t[2], 8, 0.05);
    EXPECT_EQ(Model().InterstisialRetryAttempt(), 4);
}

TEST_F(AdvertisingTest, AnInterstitialBeforeTheIntervalIsRefusedAtOnce) {
    QuickAds();
    Boot();
    // The logged 5200 matches the 5.0 s of the request plus the 0.2 s delay, in milliseconds, and
    // falls short of the 10000 interval.
    RunUntil(5.0);
    std::vector<InterstitialState> states;
    Model().OnInterstitialState.AddListener([&](InterstitialState s) { states.push_back(s); });
    Manager()->ShowInterstitial();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info,
                              "ShowInterstitialDelay - LastTimeShowAds: 5200 < AdInterval: 10000"));
    EXPECT_EQ(states, std::vector<InterstitialState>{InterstitialState::NotReady});
}

TEST_F(AdvertisingTest, AnInterstitialAfterTheIntervalShowsPausedAndStartsTheNextInterval) {
    QuickAds();
    Boot();
    // Past the 10 s interval, so the request is accepted and falls due at 12.2 s. That due time,
    // not the time of the request, is what the model must store as the last showing.
    RunUntil(12.0);
    Manager()->ShowInterstitial();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "ShowInterstitialDelay - delay: 0.2"));
    RunUntil(12.25);
    EXPECT_EQ(Count("MAX Interstitial Ad Showing"), 1);
    EXPECT_EQ(Count("MAX Interstitial dismissed"), 1) << "a headless ad ends at the next tick";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_NEAR(Model().LastTimeShowAds, 12.2, 0.05);
    Frames(2);
    EXPECT_EQ(Model().GetInterstitialState(), InterstitialState::Loaded) << "the next one loaded";

    Manager()->ShowInterstitial();  // at once again: inside the new interval
    // Exactly one refusal line: the first request logged none, and the second was refused even
    // though an ad is loaded.
    EXPECT_EQ(Count("ShowInterstitialDelay - LastTimeShowAds: "), 1);
}

TEST_F(AdvertisingTest, ADisplayFailureUnfreezesTheGame) {
    QuickAds(1, /*displayFailure=*/1);
    Boot();
    RunUntil(11.0);
    Manager()->ShowInterstitial();
    RunUntil(11.3);
    EXPECT_EQ(Count("MAX Interstitial failed to display with error code: DisplayFailed"), 1);
    // The game is frozen for the ad, so the failure path has to restore the time scale just as a
    // dismissal does.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdvertisingTest, RewardedRequests) {
    QuickAds(/*fill=*/0);
    Boot();
    std::vector<bool> results;
    // This listener stays for the whole test, so one list collects the answers of all three
    // requests in order.
    Manager()->RewardedAdCallback().AddListener([&](bool r) { results.push_back(r); });

    Manager()->ShowRewardedAd();  // nothing loaded
    EXPECT_EQ(results, std::vector<bool>{false});

    Manager()->SetSkipReward(true);
    Manager()->ShowRewardedAd();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Show Rewarded Ad debug mode."));

    Manager()->SetSkipReward(false);
    sdk::AdMediationSettings filled = sdk::AdMediation::Shared().Settings();
    filled.fillRate = 1;
    sdk::AdMediation::Shared().SetSettings(filled);
    // The first load failed at boot and its retry comes about 2 s later, now with a fill rate of
    // 1.
    RunUntil(3);  // the back-off retry loads one
    ASSERT_EQ(Model().GetRewardedState(), RewardedState::Loaded);
    std::vector<RewardedState> states;
    // Added after the load, so the list starts with the showing. The reward must come before the
    // dismissal, and the closing Loaded is the next ad, fetched within the same frame.
    Model().OnRewardedState.AddListener([&](RewardedState s) { states.push_back(s); });
    Manager()->ShowRewardedAd();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "paused while the video plays";
    Frames(1);
    EXPECT_EQ(results.back(), true);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(states,
              (std::vector<RewardedState>{RewardedState::AdDisplayed, RewardedState::AdRecived,
                                          RewardedState::AdDismissed, RewardedState::Loaded}));
}

}  // namespace
