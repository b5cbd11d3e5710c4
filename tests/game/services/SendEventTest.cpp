/*
 * Sends level and game events through SendEvent and SendFirebaseEvent and reads them back from the
 * analytics store to check names, values, types and parameter order. An event gets through only
 * once the booted service manager has finished its fetch and while collection is allowed. Play
 * counts take a separate path into StaticValues::PlayData and are kept even when the event is
 * dropped.
 */
#include <stdexcept>

#include "ServicesFixture.h"
#include "game/data/StaticValues.h"
#include "game/services/SendEvent.h"
#include "game/services/SendFirebaseEvent.h"

namespace {

using HyperCasualTemplate::StaticValues;
using sdk::AnalyticsParameter;
using ThirdParty::SendEvent;

// The sender over the real analytics store, behind a started service manager.
class SendEventTest : public ServicesFixture {
protected:
    std::vector<sdk::AnalyticsEvent> Stored() { return sdk::Analytics::Store().Read(); }
    // -1 stands for a level with no entry, which keeps it apart from a level entered with 0 plays.
    int PlayCountOf(int level) {
        auto data = StaticValues::PlayData();
        auto* d = data.Find(level);
        return d ? d->PlayCount : -1;
    }
};

TEST_F(SendEventTest, PlayCountsRideOnLevelStartAndEndWithTheirTypes) {
    Boot();
    ASSERT_TRUE(SendEvent::IsReady());
    // A start reports the count so far and an end raises it before reporting: the three calls
    // carry play_count 0, 1 and 1.
    SendEvent::SendLevelStart(3, "0");
    SendEvent::SendLevelEnd(3, true, "0");
    SendEvent::SendLevelStart(3, "0");

    auto events = Stored();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "level_start");
    EXPECT_EQ(events[0].params,
              (std::vector<AnalyticsParameter>{{"level_name", std::string("3")},
                                               {"level_number", int64_t{3}},
                                               {"play_count", int64_t{0}},
                                               {"level_table_id", std::string("0")}}));
    EXPECT_EQ(events[1].name, "level_end");
    EXPECT_EQ(events[1].params[2], (AnalyticsParameter{"play_count", int64_t{1}}));
    // The flag is stored as the integer 1, while the log line further down prints it as True.
    EXPECT_EQ(events[1].params[3], (AnalyticsParameter{"is_clear", int64_t{1}}));
    EXPECT_EQ(events[2].params[2], (AnalyticsParameter{"play_count", int64_t{1}}));
    EXPECT_EQ(PlayCountOf(3), 1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info,
                              "Logging event - level_end: level_name = 3, level_number = 3, "
                              "play_count = 1, is_clear = True, level_table_id = 0"));
}

TEST_F(SendEventTest, BeforeTheFetchHasFinishedEventsAreDroppedButPlayCountsKept) {
    gameboot::ResetGame();  // no service manager yet
    SendEvent::SendLevelStart(2, "0");
    SendEvent::SendLevelEnd(2, false, "0");
    EXPECT_EQ(Count("Not complate initialize firebase."), 2);
    EXPECT_TRUE(Stored().empty());
    // The end with is_clear false still counts as a play, and the start adds nothing, so one round
    // gives 1.
    EXPECT_EQ(PlayCountOf(2), 1);
    // rt was never filled, so TearDown skips EndGame and the test closes the prefs itself.
    prefs::PlayerPrefs::Close();
}

TEST_F(SendEventTest, AnEmptyTableIdIsLeftOutAndAnEmptyValueIsAnError) {
    Boot();
    SendEvent::SendLevel(SendEvent::EventName::level_start, 1, 0, false, "");
    ASSERT_EQ(Stored().size(), 1u);
    // Level name, level number and play count remain; with a table id there are four, as in the
    // first test.
    EXPECT_EQ(Stored()[0].params.size(), 3u);
    EXPECT_THROW(SendEvent::Send("bad", {{"nothing", ThirdParty::BoxedValue()}}),
                 std::invalid_argument);
    // The float is stored as a double. 1.5 is exact in both types, so the comparison needs no
    // tolerance.
    SendEvent::Send("float", {{"value", 1.5f}});
    EXPECT_EQ(Stored().back().params[0], (AnalyticsParameter{"value", 1.5}));
}

TEST_F(SendEventTest, TheGamesOwnEventsCarryTheCurrentLevel) {
    Boot();
    // level_number is taken from this saved level and not from the senders' arguments, so it has
    // to be set before they are called.
    HyperCasualTemplate::Data::SetCurrentLevel(4);
    ThirdParty::SendFirebaseEvent::SendPowupDef(4);
    ThirdParty::SendFirebaseEvent::SendRewardPowup(3);
    ThirdParty::SendFirebaseEvent::SendWallLife(2);
    auto events = Stored();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "powup_def");
    EXPECT_EQ(events[0].params, (std::vector<AnalyticsParameter>{{"value", int64_t{4}},
                                                                 {"level_number", int64_t{4}}}));
    EXPECT_EQ(events[1].name, "reward_powup");
    EXPECT_EQ(events[2].params, (std::vector<AnalyticsParameter>{{"life", int64_t{2}},
                                                                 {"level_number", int64_t{4}}}));
}

TEST_F(SendEventTest, ARefusedConsentStopsCollectionAndPersonalisedAds) {
    Boot();
    Manager()->SetConsent(/*analyticsSupport=*/false, /*advertising=*/false);
    ThirdParty::SendFirebaseEvent::SendWallLife(2);
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(sdk::AdMediation::Shared().HasUserConsent());
    Manager()->SetConsent(true, true);
    ThirdParty::SendFirebaseEvent::SendWallLife(2);
    // One event and not two: what was sent while consent was refused is dropped, not held back for
    // later.
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(sdk::AdMediation::Shared().HasUserConsent());
}

}  // namespace
