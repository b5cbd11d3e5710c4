#include <chrono>
#include <optional>

#include "SdkFixture.h"
#include "platform/sdk/MainThreadQueue.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/RemoteConfigServer.h"

namespace {

using sdk::FetchFailureReason;
using sdk::LastFetchStatus;
using sdk::RemoteConfig;
using sdk::RemoteConfigServer;
using sdk::TaskEnd;
using sdk::ValueSource;

class RemoteConfigTest : public SdkFixture {
protected:
    // Starts a loopback server for `document` failing as asked.
    RemoteConfigServer& Serve(const std::string& document, RemoteConfigServer::Failure fail =
                                                               RemoteConfigServer::Failure::None) {
        RemoteConfigServer::Options o;
        o.file = Write("doc.json", document);
        o.fail = fail;
        o.retryAfter = 120;
        server.emplace(o);
        std::string error;
        EXPECT_TRUE(server->Start(&error)) << error;
        return *server;
    }

    // Fetches and runs the main thread's side until the fetch is over.
    TaskEnd Fetch() {
        std::optional<TaskEnd> end;
        remote.FetchAsync([&](TaskEnd e) { end = e; });
        for (int i = 0; i < 100 && !end; ++i) {
            remote.WaitForFetch(10);
            sdk::MainThreadQueue::Drain();
        }
        EXPECT_TRUE(end.has_value());
        return end.value_or(TaskEnd::Canceled);
    }

    RemoteConfig remote;
    std::optional<RemoteConfigServer> server;
    engine::LogCapture logs;
};

TEST_F(RemoteConfigTest, AFetchedDocumentAnswersOverTheDefaultsOnceActivated) {
    remote.SetSource(Serve(R"({"AdInterval":30})").Url());
    remote.SetDefaults({{"AdInterval", 10}, {"NotificationTime", "19:00"}});

    EXPECT_EQ(Fetch(), TaskEnd::Completed);
    EXPECT_EQ(remote.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(remote.GetValue("AdInterval").value, 10) << "not active before Activate";
    ASSERT_TRUE(remote.Activate());
    EXPECT_EQ(remote.GetValue("AdInterval").value, 30);
    EXPECT_EQ(remote.GetValue("AdInterval").source, ValueSource::RemoteValue);
    EXPECT_EQ(remote.GetValue("NotificationTime").value, "19:00");
    EXPECT_EQ(remote.GetValue("NotificationTime").source, ValueSource::DefaultValue);
    EXPECT_EQ(remote.GetValue("Nothing").source, ValueSource::StaticValue);
    EXPECT_FALSE(remote.Activate()) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, TheFetchRunsOffTheCallingThreadAndCompletesThroughTheQueue) {
    remote.SetSource(Serve("{}").Url());
    bool done = false;
    remote.FetchAsync([&](TaskEnd) { done = true; });
    ASSERT_TRUE(remote.WaitForFetch(10));
    EXPECT_FALSE(done) << "completion waits for the main thread";
    EXPECT_EQ(remote.Info().lastFetchStatus, LastFetchStatus::Pending);
    sdk::MainThreadQueue::Drain();
    EXPECT_TRUE(done);
}

TEST_F(RemoteConfigTest, AThrottlingServerHoldsTheNextFetchBackWithoutAsking) {
    RemoteConfigServer& s = Serve("{}", RemoteConfigServer::Failure::Throttle);
    remote.SetSource(s.Url());
    const auto before = std::chrono::system_clock::now();

    Fetch();
    EXPECT_EQ(remote.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(remote.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GE(remote.Info().throttledEndTime, before + std::chrono::seconds(119));

    Fetch();
    EXPECT_EQ(remote.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(s.Requests(), 1) << "a throttled client does not ask again";
}

TEST_F(RemoteConfigTest, FailuresLeaveTheDefaultsWithOneWarningEach) {
    struct Case {
        const char* what;
        std::string document;
        RemoteConfigServer::Failure fail;
        TaskEnd end;
    };
    const Case cases[] = {
        {"server error", "{}", RemoteConfigServer::Failure::Error, TaskEnd::Completed},
        {"not JSON", "AdInterval=30", RemoteConfigServer::Failure::None, TaskEnd::Faulted},
        {"not an object", "[30]", RemoteConfigServer::Failure::None, TaskEnd::Faulted},
        {"too large", "{\"x\":\"" + std::string(RemoteConfig::kMaxDocumentBytes, 'a') + "\"}",
         RemoteConfigServer::Failure::None, TaskEnd::Faulted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteConfig r;
        r.SetDefaults({{"AdInterval", 10}});
        r.SetSource(Serve(c.document, c.fail).Url());
        logs.Clear();
        std::optional<TaskEnd> end;
        r.FetchAsync([&](TaskEnd e) { end = e; });
        r.WaitForFetch(10);
        sdk::MainThreadQueue::Drain();
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(r.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(r.Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_FALSE(r.Activate());
        EXPECT_EQ(r.GetValue("AdInterval").value, 10);
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
        server.reset();
    }
}

TEST_F(RemoteConfigTest, AHangingServerFailsTheFetchAtTheTimeOut) {
    remote.SetSource(Serve("{}", RemoteConfigServer::Failure::Hang).Url());
    remote.SetTimeout(0.3);
    remote.FetchAsync(nullptr);
    EXPECT_TRUE(remote.FetchInFlight()) << "the call returned while the server holds the answer";
    ASSERT_TRUE(remote.WaitForFetch(5)) << "the time-out ends the fetch";
    sdk::MainThreadQueue::Drain();
    EXPECT_EQ(remote.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Warning,
                      "Remote configuration from " + server->Url() + ": no answer within 0.3 s"));
}

TEST_F(RemoteConfigTest, AFileSourceAndNoSourceAtAll) {
    remote.SetSource(Write("local.json", R"({"XLimit":12.5})").string());
    Fetch();
    remote.Activate();
    EXPECT_EQ(remote.GetValue("XLimit").value, 12.5);

    RemoteConfig offline;
    std::optional<TaskEnd> end;
    offline.FetchAsync([&](TaskEnd e) { end = e; });
    EXPECT_FALSE(offline.FetchInFlight()) << "nothing to wait for";
    sdk::MainThreadQueue::Drain();
    EXPECT_EQ(end, TaskEnd::Faulted);
    EXPECT_EQ(offline.Info().lastFetchStatus, LastFetchStatus::Failure);
}

TEST_F(RemoteConfigTest, SourcesAreCheckedAndLoggedWithoutTheirQuery) {
    struct Case {
        const char* source;
        bool ok;
    };
    const Case cases[] = {
        {"", true},
        {"settings.json", true},
        {"http://127.0.0.1:8080/config", true},
        {"HTTPS://example.org/remote?key=abc", true},
        {"ftp://example.org/config", false},
        {"http://exa mple.org/", false},
        {"https://user:secret@example.org/", false},
        {"https:///nohost", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!RemoteConfig::CheckSource(c.source).has_value(), c.ok) << c.source;
    EXPECT_EQ(RemoteConfig::Redacted("https://example.org/remote?key=abc"),
              "https://example.org/remote");
}

TEST_F(RemoteConfigTest, AResetDuringAFetchNeverCallsBack) {
    bool called = false;
    {
        RemoteConfig r;
        r.SetSource(Serve("{}", RemoteConfigServer::Failure::Hang).Url());
        r.FetchAsync([&](TaskEnd) { called = true; });
    }  // destroyed with the fetch in flight
    sdk::MainThreadQueue::Drain();
    EXPECT_FALSE(called);
}

}  // namespace
