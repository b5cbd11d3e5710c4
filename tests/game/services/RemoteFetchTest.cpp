/*
 * Boots the whole game against a loopback configuration server and checks which settings end up in
 * ConfigData. Each test calls Serve first and then BootAndFetch, because the source must be set
 * before the boot starts its fetch. The outcome is read from ConfigData's mode and values, the
 * active scene and the captured log.
 */
#include "ServicesFixture.h"
#include "game/data/ConfigData.h"

namespace {

using sdk::RemoteConfigServer;
using ThirdParty::Config;
using ThirdParty::ConfigData;

class RemoteFetchTest : public ServicesFixture {
protected:
    void BootAndFetch() {
        Boot(1);
        // Up to 600 single frames, ten seconds of game time. IsFetchFirebase turns true when the
        // fetch has ended, failed or not, so the failure tests pass through here too.
        for (int i = 0; i < 600 && !Manager()->IsFetchFirebase(); ++i)
            Frames(1);
        ASSERT_TRUE(Manager()->IsFetchFirebase());
        Frames(2);  // the loading scene moves on a frame later
    }
};

TEST_F(RemoteFetchTest, AServerThatSetsOnlyAdIntervalLeavesEveryOtherSettingAtItsDefault) {
    Serve(R"({"AdInterval":30})");
    BootAndFetch();
    EXPECT_EQ(ConfigData::Mode(), ConfigData::ConfigMode::Remote);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 30);
    EXPECT_EQ(ConfigData::GetValue<float>(Config::XLimit), 14.0f);
    EXPECT_EQ(ConfigData::GetValue<std::string>(Config::NotificationTime), "19:00");
    // Asking for the Local value still gives 10: the remote 30 lies over the local settings and
    // does not overwrite them.
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval, ConfigData::ConfigMode::Local), 10);
    EXPECT_EQ(rt->ActiveSceneName(), "Main");
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Info, "Remote settings in use (1): AdInterval = 30"));
}

TEST_F(RemoteFetchTest, AThrottledOrFailingServerLeavesLocalModeAndTheGameStarts) {
    struct Case {
        RemoteConfigServer::Failure fail;
        const char* line;
    };
    const Case cases[] = {
        {RemoteConfigServer::Failure::Throttle, "[Firebase RemoteConfig]Fetch throttled until "},
        {RemoteConfigServer::Failure::Error,
         "[Firebase RemoteConfig]Fetch failed for unknown reason."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Serve(R"({"AdInterval":30})", c.fail);
        BootAndFetch();
        EXPECT_EQ(ConfigData::Mode(), ConfigData::ConfigMode::Local);
        EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 10);
        EXPECT_EQ(rt->ActiveSceneName(), "Main");
        EXPECT_EQ(Count(c.line), 1);
        // The same order as TearDown, run between cases so that the next one boots afresh. Without
        // the cleared log, lines of an earlier case would still be there to count.
        gameboot::EndGame(rt);
        server.reset();
        ResetServices();
        logs.Clear();
    }
}

TEST_F(RemoteFetchTest, AHangingServerHoldsTheStartBackNoLongerThanTheTimeOut) {
    Serve("{}", RemoteConfigServer::Failure::Hang);
    sdk::RemoteConfig::Shared().SetTimeout(0.3);
    BootAndFetch();
    EXPECT_EQ(rt->ActiveSceneName(), "Main");
    EXPECT_EQ(ConfigData::Mode(), ConfigData::ConfigMode::Local);
    EXPECT_EQ(Count("Remote configuration from " + server->Url() + ": no answer within 0.3 s"), 1);
}

TEST_F(RemoteFetchTest, WrongTypedValuesKeepTheirLocalValueWithOneWarningEach) {
    Serve(R"({"AdInterval":"soon","XLimit":20,"WallLife":[1],"BossStageCount":2.5})");
    BootAndFetch();
    EXPECT_EQ(ConfigData::Mode(), ConfigData::ConfigMode::Remote);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 10);
    EXPECT_EQ(ConfigData::GetValue<float>(Config::XLimit), 20.0f);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::WallLife), 2);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::BossStageCount), 3);
    // Three of the four values are refused: the word, the list and 2.5 for a whole number.
    // XLimit's 20 is written as an integer but fits a float, so it brings no warning.
    EXPECT_EQ(Count("Remote setting "), 3);
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Warning,
                      "Remote setting AdInterval: \"soon\" is not an int value; it keeps its "
                      "local value 10"));
}

TEST_F(RemoteFetchTest, ARemoteReminderTimeReschedulesTheReminderOnce) {
    Serve(R"({"NotificationTime":"07:30"})");
    BootAndFetch();
    Frames(3);
    EXPECT_EQ(Count("push notification: "), 2) << "at start, then once for the new time";
    bool found = false;
    // rfind with position 0 matches only at the start of the line, so this looks for a reminder
    // line that also names the new time.
    for (const auto& l : logs.Lines())
        found |= l.text.rfind("push notification: ", 0) == 0 &&
                 l.text.find("time = 07:30") != std::string::npos;
    EXPECT_TRUE(found);
}

}  // namespace
