/*
 * Tests the analytics events sent for level starts, level ends and the game's own actions,
 * together with the play count they carry. A sink replaces the real receiver and stores each event
 * with its parameters in sending order. Preferences live in memory, so counts start from nothing
 * in each test and leave no trace on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/StaticValues.h"
#include "game/services/SendEvent.h"
#include "game/services/SendFirebaseEvent.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

using ThirdParty::SendEvent;

namespace {

class PlayCountTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        prefs::PlayerPrefs::OpenInMemory();
        // The sink captures this fixture, so TearDown removes it before the stored events go away.
        SendEvent::SetSink([this](const std::string& name, const SendEvent::Parameters& p) {
            events.push_back({name, p});
        });
    }
    void TearDown() override {
        SendEvent::SetSink(nullptr);
        prefs::PlayerPrefs::Close();
    }
    std::vector<std::pair<std::string, SendEvent::Parameters>> events;
};

TEST_F(PlayCountTest, StartsCountFinishedPlaysAndEndsCountThemselves) {
    // The count goes up at the end of a play, not at its start: the first start sends 0, the end
    // sends 1 as it includes itself, and the second start sends 1 again. Parameter 2 holds the
    // count in both kinds of event.
    SendEvent::SendLevelStart(3, "0");
    SendEvent::SendLevelEnd(3, true, "0");
    SendEvent::SendLevelStart(3, "0");
    ASSERT_EQ(events.size(), 3u);
    const auto& start = events[0].second;
    ASSERT_EQ(start.size(), 4u);
    EXPECT_EQ(start[0].first, "level_name");
    // The level number travels as the string "3", not as a number; a boxed integer would not
    // compare equal.
    EXPECT_EQ(start[0].second, ThirdParty::BoxedValue(std::string("3")));
    EXPECT_EQ(start[2].second, ThirdParty::BoxedValue(0)) << "no play finished before";
    EXPECT_EQ(start[3].first, "level_table_id");
    const auto& end = events[1].second;
    ASSERT_EQ(end.size(), 5u);
    EXPECT_EQ(end[2].second, ThirdParty::BoxedValue(1));
    EXPECT_EQ(end[3].first, "is_clear");
    EXPECT_EQ(end[3].second, ThirdParty::BoxedValue(true));
    EXPECT_EQ(events[2].second[2].second, ThirdParty::BoxedValue(1));
    // Read back from the stored data to prove that the count was saved and not just sent. The
    // second start has no end yet, so it stays at 1.
    const HyperCasualTemplate::PlayData saved = HyperCasualTemplate::StaticValues::PlayData();
    const auto* detail = saved.Find(3);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->PlayCount, 1);
}

TEST_F(PlayCountTest, TheGamesOwnEventsCarryTheLevel) {
    ThirdParty::SendFirebaseEvent::SendPowupDef(4);
    ThirdParty::SendFirebaseEvent::SendRewardPowup(3);
    ThirdParty::SendFirebaseEvent::SendWallLife(2);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, "powup_def");
    // The argument is sent as an integer in the first parameter, ahead of the level number.
    EXPECT_EQ(events[0].second[0], (std::pair<std::string, ThirdParty::BoxedValue>{"value", 4}));
    EXPECT_EQ(events[0].second[1].first, "level_number");
    EXPECT_EQ(events[1].first, "reward_powup");
    EXPECT_EQ(events[2].first, "wall_life");
    EXPECT_EQ(events[2].second[0].first, "life");
}

}  // namespace
