/*
 * Checks that analytics events get from Append() through a writer thread into a file and come back
 * complete and in order. Flush() is the point after which the file can be relied on, and
 * ReadFile() looks at it from outside without a store. Problems with the file are posted to the
 * main thread and logged when MainThreadQueue is drained. The last two tests go through the static
 * Analytics service, which needs PlayerPrefs open first and is reset before and after so that no
 * state leaks between tests.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "SdkFixture.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/AnalyticsStore.h"

namespace {

using sdk::AnalyticsEvent;
using sdk::AnalyticsParameter;
using sdk::AnalyticsStore;

// The fixed session id 7 lets a test see that the id survives storage. Times are in microseconds.
AnalyticsEvent Event(int64_t t, std::string name, std::vector<AnalyticsParameter> params = {}) {
    AnalyticsEvent e;
    e.timestampMicros = t;
    e.name = std::move(name);
    e.params = std::move(params);
    e.sessionId = 7;
    return e;
}

class AnalyticsStoreTest : public SdkFixture {
protected:
    std::filesystem::path File() const { return dir / AnalyticsStore::kFileName; }
    engine::LogCapture logs;
};

TEST_F(AnalyticsStoreTest, EventsComeBackInOrderWithTheirTypesAfterARestart) {
    std::string installId;
    {
        // The scope ends without a Flush(), so closing the store has to write what is still
        // queued.
        AnalyticsStore store(File());
        installId = store.InstallId();
        // The same value goes in once as text and once as an integer, so a store that loses the
        // type is caught.
        store.Append(Event(100, "level_start",
                           {{"level_name", std::string("3")}, {"level_number", int64_t{3}}}));
        store.Append(Event(200, "level_end", {{"score", 1.5}}));
        store.Append(Event(300, "session_beat"));
    }
    AnalyticsStore again(File());
    EXPECT_EQ(again.InstallId(), installId) << "one install id for the life of the store";
    EXPECT_EQ(installId.size(), 32u);
    auto events = again.Read();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "level_start");
    EXPECT_EQ(events[0].params[0], (AnalyticsParameter{"level_name", std::string("3")}));
    EXPECT_EQ(events[0].params[1], (AnalyticsParameter{"level_number", int64_t{3}}));
    EXPECT_EQ(events[1].params[0], (AnalyticsParameter{"score", 1.5}));
    EXPECT_TRUE(events[2].params.empty());
    EXPECT_EQ(events[2].sessionId, 7);
    // Of the times 100, 200 and 300, only the last is not before 250.
    EXPECT_EQ(again.Read(250).size(), 1u) << "--since";
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(AnalyticsStoreTest, AppendNeverWaitsAndFlushPutsTheQueueOnDisk) {
    AnalyticsStore store(File());
    for (int i = 0; i < 500; ++i)
        store.Append(Event(i, "tick"));
    ASSERT_TRUE(store.Flush());
    // ReadFile() opens the file by itself, so it sees what is on disk and not what the store holds
    // in its queue.
    auto read = AnalyticsStore::ReadFile(File(), std::nullopt);
    ASSERT_TRUE(std::holds_alternative<AnalyticsStore::Contents>(read));
    EXPECT_EQ(std::get<AnalyticsStore::Contents>(read).events.size(), 500u);
    EXPECT_EQ(std::get<AnalyticsStore::Contents>(read).installId, store.InstallId());
}

TEST_F(AnalyticsStoreTest, AStoreThatNeverGetsAnEventMakesNoFile) {
    { AnalyticsStore store(File()); }
    EXPECT_FALSE(std::filesystem::exists(File()));
    AnalyticsStore store(File());
    // An empty queue counts as a successful flush and must not create the file. The first event
    // does.
    EXPECT_TRUE(store.Flush()) << "nothing to write";
    EXPECT_FALSE(std::filesystem::exists(File()));
    store.Append(Event(1, "first"));
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(AnalyticsStoreTest, ADamagedFileIsMovedAsideWithOneLineAndAFreshStoreStarts) {
    Write(AnalyticsStore::kFileName, "this is not a database, just text that got here");
    AnalyticsStore store(File());
    EXPECT_FALSE(store.InMemory());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << "the writer opens it, off the main thread";
    // Opening fails on the writer thread, which only posts the message. Draining runs that one
    // task, and the error appears in the log then.
    EXPECT_EQ(sdk::MainThreadQueue::Drain(), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    store.Append(Event(1, "after"));
    EXPECT_EQ(store.Read().size(), 1u);
    // Counts names that contain the marker of a moved file. Exactly one shows that the damaged
    // file was kept, and kept once.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 1);
}

TEST_F(AnalyticsStoreTest, AStoreThatCannotBeMadeLivesInMemory) {
    Write("blocker", "a file where the folder should be");
    // The parent of this path is a regular file, so no folder can be made there and no database
    // opened. Events still have to be accepted and read back.
    AnalyticsStore store(dir / "blocker" / AnalyticsStore::kFileName);
    EXPECT_TRUE(store.InMemory());
    EXPECT_EQ(sdk::MainThreadQueue::Drain(), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    store.Append(Event(1, "kept"));
    EXPECT_EQ(store.Read().size(), 1u);
}

TEST_F(AnalyticsStoreTest, AToolReadsNothingIntoBeing) {
    // The result is either the contents or a text that says what went wrong. Missing and damaged
    // files both give the text, and neither is created, moved or replaced.
    auto missing = AnalyticsStore::ReadFile(File(), std::nullopt);
    EXPECT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_FALSE(std::filesystem::exists(File()));
    Write(AnalyticsStore::kFileName, "garbage");
    EXPECT_TRUE(
        std::holds_alternative<std::string>(AnalyticsStore::ReadFile(File(), std::nullopt)));
    EXPECT_TRUE(std::filesystem::exists(File())) << "a tool leaves a damaged file where it is";
}

TEST_F(AnalyticsStoreTest, TheServiceStampsSessionsAndDropsEventsWhileCollectionIsOff) {
    prefs::PlayerPrefs::Open(dir / "preferences.db");
    sdk::Analytics::Reset();
    int64_t now = 1'000'000'000'000'000;
    // The clock and the listener below refer to locals of this test, so neither may be called once
    // it has returned.
    sdk::Analytics::SetClock([&] { return now; });
    std::vector<std::string> heard;
    sdk::Analytics::AddListener([&](const AnalyticsEvent& e) { heard.push_back(e.name); });

    sdk::Analytics::LogEvent("a");
    now += 60'000'000;  // a minute later: the same session
    sdk::Analytics::LogEvent("b");
    // 31 minutes after "b" exceeds the limit, while the one minute between "a" and "b" does not.
    // So the first two share a session and "c" gets another.
    now += 31LL * 60'000'000;  // past the 30-minute time-out: a new one
    sdk::Analytics::LogEvent("c");
    sdk::Analytics::SetAnalyticsCollectionEnabled(false);
    sdk::Analytics::LogEvent("dropped");

    auto events = sdk::Analytics::Store().Read();
    EXPECT_EQ(sdk::Analytics::Store().File(), dir / AnalyticsStore::kFileName)
        << "beside the saved data";
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].sessionId, events[1].sessionId);
    EXPECT_NE(events[1].sessionId, events[2].sessionId);
    // The event logged while collection was off reached neither the store nor the listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    sdk::Analytics::Reset();
    prefs::PlayerPrefs::Close();
}

// The balance's workers and some tests fork a process that may already have a store: the
// child's events go to a store of its own, and it flushes and ends without waiting for a
// writer thread that did not come along.
TEST_F(AnalyticsStoreTest, AForkedChildLogsIntoAStoreOfItsOwn) {
    prefs::PlayerPrefs::Open(dir / "preferences.db");
    sdk::Analytics::Reset();
    sdk::Analytics::LogEvent("parent");
    // The parent's event is on disk before the fork, so the order of the two rows is settled.
    ASSERT_TRUE(sdk::Analytics::Flush());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves with _exit(), which skips the test framework's teardown and the static
    // destructors it inherited. Its exit code carries the result of the flush.
    if (child == 0) {
        sdk::Analytics::LogEvent("child");
        ::_exit(sdk::Analytics::Flush() ? 0 : 1);
    }
    int status = 0;
    // The parent reads only after the child has ended, so the child's event is already in the
    // file.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a normal exit from death by a signal, for which the exit code below would mean
    // nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto events = sdk::Analytics::Store().Read();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "parent");
    EXPECT_EQ(events[1].name, "child");
    sdk::Analytics::Reset();
    prefs::PlayerPrefs::Close();
}

}  // namespace
