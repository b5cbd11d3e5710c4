/*
 * Checks that level numbers are held within 1 to 100000 on both ways through the store: a bad
 * number already saved is corrected when it is read, and a bad number given to the setter is
 * corrected before it is saved. Both tests capture the log while they work, because a correction
 * should also leave a warning.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/data/Data.h"
#include "game/data/LevelRange.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/data/DataFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using HyperCasualTemplate::Data;
using HyperCasualTemplate::LevelRange;
using prefs::PlayerPrefs;

namespace {

class LevelRangeTest : public DataFixture {};

// Whatever the saved number, the level played lies within 1 … 100000, so nothing that counts
// on from it (the next level, a table index) can overflow.
TEST_F(LevelRangeTest, ASavedLevelOutsideTheRangeIsHeldWithinItWithOneWarning) {
    const struct {
        int saved, played;
    } cases[] = {{0, 1},           {-7, 1}, {INT_MIN, 1}, {100001, 100000}, {INT_MAX, 100000},
                 {100000, 100000}, {1, 1}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("CurrentLevel", c.saved);
        // A new capture for each case spans both reads below, so a warning repeated on the second
        // read would make the count 2 and fail.
        LogCapture logs;
        EXPECT_EQ(Data::CurrentLevel(), c.played) << c.saved;
        EXPECT_EQ(Data::CurrentLevel(), c.played) << c.saved;
        EXPECT_EQ(logs.Count(LogLevel::Warning), LevelRange::Contains(c.saved) ? 0 : 1) << c.saved;
    }
}

TEST_F(LevelRangeTest, NoLevelPastTheLastIsSaved) {
    LogCapture logs;
    Data::SetCurrentLevel(LevelRange::kLast);
    Data::SetCurrentLevel(Data::CurrentLevel() + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 100000);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                              "Level 100001 is outside 1 to 100000; level 100000 is played"));
    Data::SetCurrentLevel(-3);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 1);
}

}  // namespace
