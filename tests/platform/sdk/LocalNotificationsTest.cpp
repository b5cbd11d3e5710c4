/*
 * Checks that reminders are kept in a file, shown once when due and gone afterwards. Tests
 * schedule a reminder, then call DeliverDue() with a time of their choosing, so nothing has to
 * wait for a real clock. A shower callback stands in for the desktop in most tests. The last two
 * use the real delivery path, one with the session bus hidden and one against a running
 * notification daemon. Several instances may open one file, so the file and not an instance
 * decides what is still due.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "SdkFixture.h"
#include "platform/sdk/DesktopNotifier.h"
#include "platform/sdk/LocalNotifications.h"

namespace {

using Clock = std::chrono::system_clock;
using sdk::LocalNotification;
using sdk::LocalNotifications;

LocalNotification Reminder(Clock::time_point at, std::string title = "Tavrik") {
    LocalNotification n;
    n.channelId = "sand-ch_0";
    n.title = std::move(title);
    n.text = "Come back for a bout!";
    n.largeIcon = "icon_large";
    n.number = 1;
    // Fractions of a second are cut off: 5.7 s becomes 5 s. Expected times must therefore go
    // through Reminder() as well, or they would differ by the fraction.
    n.fireTime = std::chrono::time_point_cast<std::chrono::seconds>(at);
    return n;
}

class LocalNotificationsTest : public SdkFixture {
protected:
    std::filesystem::path File() const { return dir / LocalNotifications::kFileName; }
    engine::LogCapture logs;
};

// A throwaway store (a run's own folder, deleted at its end) is never synced, yet still commits.
class ReminderRestartTest : public LocalNotificationsTest,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(ReminderRestartTest, AScheduledReminderSurvivesARestartAndShowsOnceWhenDue) {
    const auto due = Clock::now() + std::chrono::hours(2);
    {
        // The scope closes this instance, so all that the next one knows comes from the file. The
        // parameter is the throwaway flag, and both values must behave alike.
        LocalNotifications store(File(), GetParam());
        store.RegisterChannel(
            {"sand-ch_0", "Tavrik Zovivi", "reminder", sdk::NotificationImportance::High});
        store.Schedule(Reminder(due));
    }
    LocalNotifications store(File(), GetParam());
    ASSERT_EQ(store.Scheduled().size(), 1u);
    EXPECT_EQ(store.Scheduled()[0].fireTime, Reminder(due).fireTime);
    EXPECT_EQ(store.Channels().at(0).name, "Tavrik Zovivi");

    std::vector<std::string> shown;
    store.SetShower([&](const LocalNotification& n) { shown.push_back(n.title); });
    // The stored time is `due` without its fraction, which is still later than `due` minus one
    // second, so nothing is shown yet.
    EXPECT_EQ(store.DeliverDue(due - std::chrono::seconds(1)), 0);
    EXPECT_EQ(store.DeliverDue(due), 1);
    EXPECT_EQ(store.DeliverDue(due + std::chrono::hours(1)), 0) << "shown once";
    EXPECT_EQ(shown, std::vector<std::string>{"Tavrik"});
    EXPECT_TRUE(store.Scheduled().empty());
}

// Bool() yields false and true, and the lambda gives the two runs readable names.
INSTANTIATE_TEST_SUITE_P(Durability, ReminderRestartTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Throwaway" : "Kept"; });

// The store keeps a write-ahead log: the tool that only looks must read it both while the game
// holds the file (the log not yet folded in) and once the game has closed it.
TEST_F(LocalNotificationsTest, TheToolReadsTheStoreWhileTheGameHoldsItAndAfter) {
    // Gives the number of reminders an outside reader sees. A failed read returns 0 after the
    // failure is noted, so the caller's check fails too instead of an exception ending the test.
    auto scheduled = [&] {
        auto read = LocalNotifications::ReadScheduled(File());
        EXPECT_TRUE(std::holds_alternative<std::vector<LocalNotification>>(read))
            << std::get<std::string>(read);
        return std::holds_alternative<std::vector<LocalNotification>>(read)
                   ? std::get<std::vector<LocalNotification>>(read).size()
                   : 0u;
    };
    {
        // This instance stays open during the read, so the new reminder may still be only in the
        // write-ahead log.
        LocalNotifications game(File());
        game.Schedule(Reminder(Clock::now() + std::chrono::hours(1)));
        EXPECT_EQ(scheduled(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "reminders.db-wal")) << "folded in at close";
    EXPECT_EQ(scheduled(), 1u);
}

TEST_F(LocalNotificationsTest, TwoDeliverersOfOneFileShowAReminderOnce) {
    LocalNotifications game(File()), deliverer(File());
    // Already five seconds overdue, so both instances would show it if each trusted its own idea
    // of what is pending.
    game.Schedule(Reminder(Clock::now() - std::chrono::seconds(5)));
    int shown = 0;
    game.SetShower([&](const LocalNotification&) { ++shown; });
    deliverer.SetShower([&](const LocalNotification&) { ++shown; });
    // Whoever delivers first takes the reminder out of the file. The second has to notice that,
    // though it scheduled the reminder itself. Both callbacks raise the same counter, so showing
    // it twice would give 2.
    deliverer.DeliverDue(Clock::now());
    game.DeliverDue(Clock::now());
    EXPECT_EQ(shown, 1);
}

TEST_F(LocalNotificationsTest, CancellingLeavesNothingScheduled) {
    LocalNotifications store(File());
    store.Schedule(Reminder(Clock::now() + std::chrono::hours(1)));
    store.CancelAllScheduled();
    // Scheduling after the cancel shows that it clears what was there and does not block later
    // reminders.
    store.Schedule(Reminder(Clock::now() + std::chrono::hours(3), "later"));
    ASSERT_EQ(store.Scheduled().size(), 1u);
    EXPECT_EQ(store.Scheduled()[0].title, "later");
    // Reads the file from outside as well, so the cancelled reminder is known to be gone from disk
    // too.
    auto read = LocalNotifications::ReadScheduled(File());
    ASSERT_TRUE(std::holds_alternative<std::vector<LocalNotification>>(read));
    EXPECT_EQ(std::get<std::vector<LocalNotification>>(read).size(), 1u);
}

TEST_F(LocalNotificationsTest, ADamagedStoreIsMovedAsideAndADueReminderIsLoggedWithoutAService) {
    Write(LocalNotifications::kFileName, "not a database");
    LocalNotifications store(File());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    // A session without a bus: the reminder goes to the log.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before the environment changes, because the pointer from getenv() may become invalid
    // after unsetenv() or setenv().
    std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string savedRuntime = runtime ? runtime : "";
    // Bus libraries may also look for a socket named "bus" in this folder, so removing the address
    // alone is not enough. The test folder has no such socket.
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    // No shower is set, so delivery takes its normal route, finds no service and falls back to the
    // log. The reminder still counts as delivered.
    store.Schedule(Reminder(Clock::now() - std::chrono::seconds(1)));
    EXPECT_EQ(store.DeliverDue(Clock::now()), 1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info,
                              "Reminder (no notification service): Tavrik: Come back for a bout!"));
    // Puts the environment back for later tests. The address was removed, so it needs setting only
    // if there was one, while the folder was overwritten and has to be removed if it was unset
    // before.
    if (!saved.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    if (savedRuntime.empty())
        unsetenv("XDG_RUNTIME_DIR");
    else
        setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
}

// Under a notification daemon of the test session (ctest runs this one inside dbus-run-session
// and Xvfb, with dunst as the daemon): a due reminder reaches the desktop.
TEST_F(LocalNotificationsTest, DesktopNotificationReachesTheDaemon) {
    // Where a daemon is meant to be present, this variable turns a skip into a failure, so a
    // broken setup does not pass unnoticed.
    const bool required = std::getenv("TAVRIK_REQUIRE_NOTIFICATIONS") != nullptr;
    // FAIL() and GTEST_SKIP() return only from this lambda, so each caller has to return as well.
    auto skipOrFail = [&](const std::string& why) {
        if (required) FAIL() << why;
        GTEST_SKIP() << why;
    };
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return skipOrFail(
            "no session bus in this test session (the NotificationsUnderDaemon "
            "test runs this inside one)");
    if (!std::getenv("DISPLAY")) return skipOrFail("no display for the notification daemon");
    // Stays 0 when a daemon was already running, which marks it as not ours to stop.
    pid_t daemon = 0;
    if (!sdk::DesktopNotifier::ServiceRunning()) {
        daemon = fork();
        if (daemon == 0) {
            execlp("dunst", "dunst", static_cast<char*>(nullptr));
            // Reached only if dunst could not be started. _exit() keeps the forked copy from
            // carrying on with the tests.
            _exit(127);
        }
        // Polls up to 100 times at 50 ms, so the daemon has about 5 s to appear on the bus.
        for (int i = 0; i < 100 && !sdk::DesktopNotifier::ServiceRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!sdk::DesktopNotifier::ServiceRunning()) {
        // The check for a positive id matters: kill() with 0 would signal this whole process
        // group, and with -1, the result of a failed fork, every process it may signal. waitpid()
        // then collects the child so that no zombie remains.
        if (daemon > 0) kill(daemon, SIGTERM), waitpid(daemon, nullptr, 0);
        return skipOrFail("no notification daemon answers (is dunst installed?)");
    }
    LocalNotifications store(File());
    store.Schedule(Reminder(Clock::now() - std::chrono::seconds(1), "Tavrik test reminder"));
    EXPECT_EQ(store.DeliverDue(Clock::now()), 1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info,
                              "Reminder shown on the desktop: Tavrik test reminder"));
    {
        // dunst moves what it shows to its history once closed; the history names the reminder
        std::system("dunstctl close-all");
        // If the command cannot be run the text stays empty, and the search below fails the test.
        std::string history;
        if (FILE* p = popen("dunstctl history", "r")) {
            char buf[512];
            // Reads blocks until fread() returns 0, so a history longer than the buffer is still
            // collected whole.
            while (size_t n = fread(buf, 1, sizeof buf, p))
                history.append(buf, n);
            pclose(p);
        }
        EXPECT_NE(history.find("Tavrik test reminder"), std::string::npos) << history;
    }
    // Only a daemon started by this test is stopped. One that was already running is left alone.
    if (daemon > 0) {
        kill(daemon, SIGTERM);
        waitpid(daemon, nullptr, 0);
    }
}

}  // namespace
