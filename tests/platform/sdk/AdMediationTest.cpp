/*
 * Drives AdMediation with a clock fed by hand through Tick(), so loads and shows end at exact
 * times without waiting. The usual path is settings, callbacks, Initialize(), a load, a Tick()
 * that completes it, a show and another Tick() that ends it. Recorder turns the callbacks into
 * text lines, and the tests compare those lines and their order. Failure rates of 0 or 1 make the
 * random outcomes certain.
 */
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "platform/sdk/AdMediation.h"

namespace {

using sdk::AdEnding;
using sdk::AdErrorCode;
using sdk::AdMediation;
using sdk::AdMediationSettings;

// Every callback as a line, in the order they come.
struct Recorder {
    std::vector<std::string> lines;
    // The callbacks capture `this`, so a Recorder must stay at its address while the mediation can
    // still call it. Lines start with "i" for interstitials and "r" for rewarded ads.
    void Attach(AdMediation& ads) {
        sdk::InterstitialCallbacks i;
        i.loaded = [this](const std::string& u) { lines.push_back("i loaded " + u); };
        i.loadFailed = [this](const std::string&, AdErrorCode c) {
            lines.push_back(std::string("i load failed ") + sdk::AdErrorCodeName(c));
        };
        i.displayFailed = [this](const std::string&, AdErrorCode c) {
            lines.push_back(std::string("i display failed ") + sdk::AdErrorCodeName(c));
        };
        i.hidden = [this](const std::string&) { lines.push_back("i hidden"); };
        ads.SetInterstitialCallbacks(i);
        // A rewarded load that fails writes no line, since no callback is set for it here.
        sdk::RewardedCallbacks r;
        r.loaded = [this](const std::string&) { lines.push_back("r loaded"); };
        r.displayed = [this](const std::string&) { lines.push_back("r displayed"); };
        r.clicked = [this](const std::string&) { lines.push_back("r clicked"); };
        r.receivedReward = [this](const std::string&) { lines.push_back("r reward"); };
        r.hidden = [this](const std::string&) { lines.push_back("r hidden"); };
        r.displayFailed = [this](const std::string&, AdErrorCode c) {
            lines.push_back(std::string("r display failed ") + sdk::AdErrorCodeName(c));
        };
        ads.SetRewardedCallbacks(r);
    }
};

class AdMediationTest : public SdkFixture {
protected:
    // Callbacks are attached before Initialize() so that nothing it reports is missed. Tick(0)
    // then starts the clock at a known time.
    void Start(const AdMediationSettings& s) {
        ads.SetSettings(s);
        rec.Attach(ads);
        ads.Initialize(nullptr);
        ads.Tick(0);
    }
    AdMediation ads;
    Recorder rec;
};

TEST_F(AdMediationTest, ALoadEndsAfterItsLatencyFilledOrNot) {
    struct Case {
        double fill, loadFailure;
        const char* line;
    };
    // The last row has both rates at 1 and expects NetworkError: a failed load takes precedence
    // over a fill.
    const Case cases[] = {
        {1, 0, "i loaded unit"},
        {0, 0, "i load failed NoFill"},
        {1, 1, "i load failed NetworkError"},
    };
    for (const Case& c : cases) {
        AdMediation a;
        Recorder r;
        AdMediationSettings s;
        s.fillRate = c.fill;
        s.loadFailureRate = c.loadFailure;
        s.loadLatency = 2;
        a.SetSettings(s);
        r.Attach(a);
        a.Initialize(nullptr);
        // The latency counts from the last Tick() before the load, here 10, so with 2 s the load
        // is due at 12. At 11.9 there is silence, and at exactly 12 it ends.
        a.Tick(10);
        a.LoadInterstitial("unit");
        a.Tick(11.9);
        EXPECT_TRUE(r.lines.empty()) << "not before the latency";
        a.Tick(12);
        EXPECT_EQ(r.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(a.IsInterstitialReady("unit"), c.line == std::string("i loaded unit"));
    }
}

TEST_F(AdMediationTest, ASeedReplaysTheSameFills) {
    AdMediationSettings s;
    // At one half, twenty rounds give a mix of fills and misses, so two runs that drew differently
    // would very likely disagree.
    s.fillRate = 0.5;
    s.loadLatency = 0;
    // Each run builds a new mediation with the same settings, and so the same seed. Nothing
    // carries over from the first run to the second.
    auto run = [&] {
        AdMediation a;
        Recorder r;
        a.SetSettings(s);
        r.Attach(a);
        a.Initialize(nullptr);
        for (int i = 0; i < 20; ++i) {
            a.LoadRewardedAd("u");
            a.Tick(i);
            a.ShowRewardedAd("u");  // uses a ready ad up, so the next load is a fresh one
            a.Tick(i);
        }
        return r.lines;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(AdMediationTest, ShownAdsEndAsQueuedAndRewardsOnlyWhenWatched) {
    AdMediationSettings s;
    s.loadLatency = 0;
    Start(s);
    struct Case {
        AdEnding ending;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {AdEnding::Watched, {"r loaded", "r displayed", "r reward", "r hidden"}},
        {AdEnding::Closed, {"r loaded", "r displayed", "r hidden"}},
        {AdEnding::Failed, {"r loaded", "r displayed", "r display failed DisplayFailed"}},
    };
    for (const Case& c : cases) {
        // All cases share one mediation, so a show that did not end properly would also upset the
        // next case.
        rec.lines.clear();
        ads.LoadRewardedAd("u");
        ads.Tick(1);
        // Queued before the show, the ending replaces chance. Only Watched brings the reward line,
        // and Failed still reports the ad as displayed first.
        ads.QueueEnding(c.ending);
        ads.ShowRewardedAd("u");
        EXPECT_TRUE(ads.IsShowing());
        ads.Tick(1);
        EXPECT_EQ(rec.lines, c.lines) << sdk::AdEndingName(c.ending);
        EXPECT_FALSE(ads.IsShowing());
        EXPECT_FALSE(ads.IsRewardedAdReady("u")) << "a shown ad is used up";
    }
}

TEST_F(AdMediationTest, APresenterEndsTheShowItWasHanded) {
    AdMediationSettings s;
    s.loadLatency = 0;
    Start(s);
    std::vector<sdk::ShownAd> shown;
    // With a presenter set, Tick() no longer ends the show. The presenter is handed the ad and
    // must call EndShow() with its id.
    ads.SetPresenter([&](const sdk::ShownAd& ad) { shown.push_back(ad); });
    ads.LoadInterstitial("i");
    ads.Tick(1);
    ads.ShowInterstitial("i");
    ads.Tick(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(ads.IsShowing()) << "on screen until the presenter ends it";
    // A late or mistaken id must not close the ad that is on screen now.
    ads.EndShow(shown[0].id + 1, AdEnding::Watched);  // not that show
    EXPECT_TRUE(ads.IsShowing());
    ads.EndShow(shown[0].id, AdEnding::Closed);
    EXPECT_EQ(rec.lines.back(), "i hidden");
}

TEST_F(AdMediationTest, RefusedShowsFailToDisplayOnTheNextTick) {
    AdMediationSettings s;
    s.loadLatency = 0;
    s.displayFailureRate = 1;
    Start(s);
    ads.ShowInterstitial("i");  // nothing loaded
    ads.Tick(1);
    ads.LoadInterstitial("i");
    ads.Tick(2);
    ads.ShowInterstitial("i");  // loaded, but every display fails
    ads.Tick(3);
    // The two refusals have different causes and codes: nothing loaded gives AdNotReady, a loaded
    // ad that fails gives DisplayFailed.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"i display failed AdNotReady", "i loaded i",
                                                   "i display failed DisplayFailed"}));
    // The failed display used the ad up, so a new load is needed before another try.
    EXPECT_FALSE(ads.IsInterstitialReady("i"));
}

TEST_F(AdMediationTest, ANewEngineClockKeepsPendingLoadsTheirDelay) {
    AdMediationSettings s;
    s.loadLatency = 1;
    Start(s);
    ads.Tick(100);
    // Due at 101 by the old clock. When the clock drops to 0.5 the full 1 s wait starts again from
    // there, so the load ends at 1.5. Keeping 101 would leave it pending for over a hundred
    // seconds.
    ads.LoadInterstitial("i");
    ads.Tick(0.5);  // a new run of the engine starts its clock at 0
    EXPECT_TRUE(rec.lines.empty());
    ads.Tick(1.5);
    EXPECT_EQ(rec.lines, std::vector<std::string>{"i loaded i"});
}

TEST_F(AdMediationTest, SettingsFromTheCommandLine) {
    AdMediationSettings s;
    // Apply() returns an error if there is one, so an empty result means that every pair was
    // accepted.
    EXPECT_FALSE(
        s.Apply("fill=0.25,latency=2,load-failure=0.5,display-failure=1,seed=9,skip-reward=1"));
    EXPECT_TRUE(s.skipReward);
    EXPECT_EQ(s.fillRate, 0.25);
    EXPECT_EQ(s.loadLatency, 2);
    EXPECT_EQ(s.loadFailureRate, 0.5);
    EXPECT_EQ(s.displayFailureRate, 1);
    EXPECT_EQ(s.seed, 9u);
    // Out of range, negative, no value, unknown key, fraction for a whole number, not a number,
    // and a switch that is neither 0 nor 1. Each must return an error and leave the default fill
    // rate of 1.0.
    for (const char* bad :
         {"fill=2", "latency=-1", "fill", "colour=red", "seed=1.5", "fill=x", "skip-reward=2"}) {
        AdMediationSettings t;
        EXPECT_TRUE(t.Apply(bad).has_value()) << bad;
        EXPECT_EQ(t.fillRate, 1.0) << "nothing changed by " << bad;
    }
    // JSON is more lenient: a value of the wrong type leaves that setting at its default.
    EXPECT_EQ(
        AdMediationSettings::FromJson({{"fillRate", 0.5}, {"loadLatency", "slow"}}).loadLatency,
        AdMediationSettings{}.loadLatency);
}

}  // namespace
