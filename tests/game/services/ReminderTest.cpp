/*
 * Tests the daily reminder, from reading its time to the notification scheduled when the game
 * loses focus. AddCalenderTrigger prepares a message and a time, and the loss of focus turns that
 * into a scheduled notification. Most tests build the reminder on a bare runtime through
 * MakeReminder and close the runtime and preferences themselves; the last one boots the whole
 * game. A replaceable clock makes the expected seconds exact.
 */
#include <ctime>

#include "ServicesFixture.h"
#include "game/data/ConfigData.h"
#include "game/services/LocalPushNotificationAndroid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace {

using Clock = std::chrono::system_clock;
using ThirdParty::LocalPushNotificationAndroid;
using ThirdParty::LocalPushNotificationBase;

// Today at hh:mm:ss (+ a fraction), local time.
Clock::time_point Today(int h, int m, int s, double fraction = 0) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    // A negative value lets mktime work out whether daylight saving applies at that local time,
    // instead of keeping the flag of the current moment.
    tm.tm_isdst = -1;
    // A time_t from mktime carries whole seconds, so the fraction is added afterwards as a
    // duration.
    return Clock::from_time_t(std::mktime(&tm)) +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(fraction));
}

class ReminderTest : public ServicesFixture {
protected:
    // Builds only the configuration and the reminder, with the configuration added first. The
    // runtime owns the returned component, so the pointer is dead once rt is reset.
    LocalPushNotificationAndroid* MakeReminder() {
        gameboot::ResetGame();
        rt = std::make_unique<engine::Runtime>();
        auto* go = engine::GameObject::Create("ThirdPartyManager");
        go->AddComponent<ThirdParty::ConfigData>();
        return go->AddComponent<LocalPushNotificationAndroid>();
    }
    // Static so that the clock lambda, which captures nothing, can read it.
    static Clock::time_point now;
};
Clock::time_point ReminderTest::now;

TEST_F(ReminderTest, TheReminderTimeIsReadAndClamped) {
    struct Case {
        const char* text;
        int hour, minute;
    };
    // Each part is handled alone: too large is cut to 23 or 59, while negative, unreadable or
    // missing gives 0. A third part is ignored and spaces are accepted. An hour too long for an
    // integer counts as unreadable, so it gives 0 and not 23.
    const Case cases[] = {
        {"19:00", 19, 0}, {"7", 7, 0},          {"25:70", 23, 59},
        {"ab:cd", 0, 0},  {"", 0, 0},           {" 8 : 5", 8, 5},
        {"-3:-1", 0, 0},  {"12:30:45", 12, 30}, {"99999999999:1", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalPushNotificationBase::ParseTime(c.text), std::make_pair(c.hour, c.minute))
            << c.text;
}

TEST_F(ReminderTest, LosingFocusSchedulesTheNextOccurrenceOfTheHour) {
    struct Case {
        const char* what;
        Clock::time_point at;
        int seconds;
    };
    // The target is 19:00. From 20:00 the next one is 23 hours away. From 18:59:59.5 half a second
    // is left, which rounds to the even 0, and from 17:59:58.5 the 3601.5 s left round to the even
    // 3602.
    const Case cases[] = {
        {"after the hour: tomorrow", Today(20, 0, 0), 23 * 3600},
        {"half a second before: 0 s, halves go to even", Today(18, 59, 59, 0.5), 0},
        {"an hour and a half second before", Today(17, 59, 58, 0.5), 3602},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalPushNotificationAndroid* reminder = MakeReminder();
        now = c.at;
        LocalPushNotificationBase::SetClock([] { return now; });
        reminder->AddCalenderTrigger("Tavrik", "Come back", 1, 19, 0);
        EXPECT_TRUE(
            logs.Contains(engine::LogLevel::Info,
                          "push notification: titie = Tavrik, message = Come back, time = 19:00"));
        reminder->OnApplicationFocus(false);
        auto scheduled = sdk::LocalNotifications::Shared().Scheduled();
        ASSERT_EQ(scheduled.size(), 1u);
        // The current time is cut to whole seconds first, as the fire time is counted from there:
        // 17:59:58 plus 3602 s gives 19:00:00 exactly.
        EXPECT_EQ(
            std::chrono::duration_cast<std::chrono::seconds>(
                scheduled[0].fireTime - std::chrono::time_point_cast<std::chrono::seconds>(now))
                .count(),
            c.seconds);
        EXPECT_EQ(scheduled[0].channelId, "sand-ch_0");
        EXPECT_EQ(scheduled[0].largeIcon, "icon_large");
        EXPECT_EQ(sdk::LocalNotifications::Shared().Channels().at(0).name, "Tavrik Zovivi");

        // A second loss of focus must replace the pending notification, not add another beside it.
        reminder->OnApplicationFocus(true);
        reminder->OnApplicationFocus(false);
        EXPECT_EQ(sdk::LocalNotifications::Shared().Scheduled().size(), 1u)
            << "one pending at a time";
        EXPECT_EQ(LocalPushNotificationAndroid::SecondsUntil(now, reminder->pushBody->fireDateTime),
                  c.seconds);
        // The shared notification list outlives the runtime, so it is reset as well; otherwise the
        // next case would find two entries instead of one.
        rt.reset();
        sdk::LocalNotifications::ResetShared();
        prefs::PlayerPrefs::Close();
    }
}

// The message is picked by a generator of the reminder's own that starts from the run's seed:
// the same seed gives the same picks (and the same trace), and the game's sequence is left
// where it was.
TEST_F(ReminderTest, TheSameSeedPicksTheSameMessages) {
    LocalPushNotificationAndroid* reminder = MakeReminder();
    ASSERT_GT(reminder->messages.size(), 1u);
    // Seeds the engine's generator, prepares twelve reminders and returns the log lines they
    // wrote. One line per reminder is expected, and the lines stand for the picks.
    auto picks = [&](uint32_t seed) {
        engine::Random::InitState(seed);
        const size_t from = logs.Lines().size();
        for (int i = 0; i < 12; ++i)
            reminder->AddCalenderTrigger();
        std::vector<std::string> texts;
        for (size_t i = from; i < logs.Lines().size(); ++i)
            texts.push_back(logs.Lines()[i].text);
        return texts;
    };
    const std::vector<std::string> first = picks(5);
    EXPECT_EQ(first.size(), 12u);
    EXPECT_NE(picks(6), first);
    EXPECT_EQ(picks(5), first);

    engine::Random::InitState(5);
    // The first value after seeding is the reference. Seeding again and preparing a reminder in
    // between must give the same value, which fails if the pick draws from the engine's generator.
    const float next = engine::Random::Value();
    engine::Random::InitState(5);
    reminder->AddCalenderTrigger();
    EXPECT_EQ(engine::Random::Value(), next) << "the game's sequence did not move";
    rt.reset();
    prefs::PlayerPrefs::Close();
}

TEST_F(ReminderTest, WithoutMessagesNothingIsPreparedOrScheduled) {
    LocalPushNotificationAndroid* reminder = MakeReminder();
    // With no message to pick, preparing leaves pushBody empty, and the loss of focus has to cope
    // with that.
    reminder->messages.clear();
    reminder->AddCalenderTrigger();
    reminder->OnApplicationFocus(false);
    EXPECT_FALSE(reminder->pushBody.has_value());
    EXPECT_TRUE(sdk::LocalNotifications::Shared().Scheduled().empty());
    rt.reset();
    prefs::PlayerPrefs::Close();
}

TEST_F(ReminderTest, TheGameSchedulesItsReminderWhenItClosesAndAChangedTimeOnce) {
    Boot();
    EXPECT_EQ(Count("push notification: "), 1);
    ThirdParty::ConfigData::SetRunOverride(ThirdParty::Config::NotificationTime,
                                           std::string("08:15"), nullptr);
    // Several frames run after the change, so a reminder prepared anew on each frame would push
    // the count past 2.
    Frames(3);
    EXPECT_EQ(Count("push notification: "), 2);
    sdk::ApplicationFocus::Set(false);
    ASSERT_EQ(sdk::LocalNotifications::Shared().Scheduled().size(), 1u);
    EXPECT_EQ(Count("set push notification: "), 1);
    // The focus is set through a static call that does not belong to this fixture, so it is put
    // back before the test ends.
    sdk::ApplicationFocus::Set(true);
}

}  // namespace
