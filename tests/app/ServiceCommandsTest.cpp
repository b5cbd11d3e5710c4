/*
 * Runs the executable's sim, levels, analytics, reminders and remote-config commands end to end
 * and checks their exit codes, output and stored data. The fixture gives every test an empty
 * folder and, on request, a settings server inside the test process. Most tests play a scripted
 * bout with Sim, which returns the trace as JSON lines in order, and then pick lines out by log
 * prefix or by member. Runs within one test share the data folder, so coins and level carry over
 * unless the test deletes it. ParseSince is called directly, with no process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AnalyticsCommand.h"
#include "platform/sdk/AnalyticsStore.h"
#include "platform/sdk/RemoteConfigServer.h"

namespace fs = std::filesystem;

namespace {

// The service commands and options of the real executable.
class ServiceCommandsTest : public ::testing::Test {
protected:
    // The test's name keeps tests that run side by side apart. The same name comes back on the
    // next run, so whatever an interrupted run left is deleted first.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-services-app-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The server goes first, because the file it was given to serve lies in the folder deleted
        // next.
        server.reset();
        fs::remove_all(dir);
    }

    struct Run {
        int exitCode;
        std::string out, err;
    };
    // Waits for the process to end. Both output files are overwritten by the next call, so their
    // text is copied into the Run. The arguments pass through a shell unquoted and must not
    // contain spaces of their own.
    Run Tavrik(const std::string& args) {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        std::string cmd =
            std::string(TAVRIK_EXE) + " " + args + " >" + out.string() + " 2>" + err.string();
        // Braces evaluate their entries from left to right, so the process has ended before its
        // output files are read. Function arguments would give no such order.
        Run r{WEXITSTATUS(std::system(cmd.c_str())), Read(out), Read(err)};
        return r;
    }
    // A file that can't be opened reads as an empty string.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a process is pointed at it.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Starts a server in the test process and returns its address for --remote-config. A second
    // call in the same test replaces the first server, and the document is written to the same
    // file. The server lives until then or until TearDown, so its address can still be asked for
    // after a run.
    std::string Serve(const std::string& document, sdk::RemoteConfigServer::Failure fail =
                                                       sdk::RemoteConfigServer::Failure::None) {
        sdk::RemoteConfigServer::Options o;
        o.file = Write("served.json", document);
        o.fail = fail;
        server.emplace(o);
        std::string error;
        EXPECT_TRUE(server->Start(&error)) << error;
        return server->Url();
    }
    // A sim of `seconds` with the script's lines, on the data folder of the test.
    std::vector<nlohmann::json> Sim(const std::string& extra, Run* run = nullptr,
                                    const std::string& script = "", double seconds = 1) {
        const fs::path trace = dir / "trace.jsonl";
        std::string args = "sim --seconds " + std::to_string(seconds) + " --data-dir " +
                           (dir / "data").string() + " --trace " + trace.string() + " " + extra;
        // Without a script the option is left out altogether, and the game runs with no input.
        if (!script.empty()) args += " --script " + Write("script.jsonl", script).string();
        Run r = Tavrik(args);
        if (run) *run = r;
        std::vector<nlohmann::json> lines;
        // If the run was refused and wrote no trace, the loop reads nothing and the result is
        // empty, so callers that expect a refusal look at the Run instead.
        std::ifstream t(trace);
        for (std::string line; std::getline(t, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Matches the beginning of the text, not any part of it, so the expected strings must start
    // where the log line starts.
    static bool HasLog(const std::vector<nlohmann::json>& trace, const std::string& prefix) {
        return !Logs(trace, prefix).empty();
    }
    // The log lines that start with `prefix`.
    static std::vector<nlohmann::json> Logs(const std::vector<nlohmann::json>& trace,
                                            const std::string& prefix) {
        std::vector<nlohmann::json> out;
        // The member is checked first because trace lines of other kinds have no text to read.
        // Searching from position 0 makes it a prefix test.
        for (const auto& l : trace)
            if (l.contains("log") && l["text"].get<std::string>().rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    // Lines with that member (and, when given, that value of it).
    static std::vector<nlohmann::json> Lines(const std::vector<nlohmann::json>& trace,
                                             const char* key,
                                             const nlohmann::json& value = nullptr) {
        std::vector<nlohmann::json> out;
        // A null value stands for any value, so lines whose member is null can't be asked for by
        // value.
        for (const auto& l : trace)
            if (l.contains(key) && (value.is_null() || l[key] == value)) out.push_back(l);
        return out;
    }
    // Gives the first line equal to this one, or the trace's size when there is none. Tests
    // compare two indexes to tell which of two lines came first, even within one frame.
    static size_t IndexOf(const std::vector<nlohmann::json>& trace, const nlohmann::json& line) {
        return static_cast<size_t>(std::find(trace.begin(), trace.end(), line) - trace.begin());
    }
    static bool StartsMain(const std::vector<nlohmann::json>& trace) {
        return !Lines(trace, "scene", "Main").empty();
    }

    fs::path dir;
    // Empty until Serve is called, so tests that need no server start none.
    std::optional<sdk::RemoteConfigServer> server;
};

// A bout won at 1 s: the level_end interstitial is asked for at 3 s.
constexpr const char* kWin = R"({"t":0.5,"send":"CommandStartLevel"})"
                             "\n"
                             R"({"t":1.0,"send":"NotificationDeadEnemy"})"
                             "\n";

TEST_F(ServiceCommandsTest, ASimReadsTheServedSettingsAndStartsWhenTheServerFails) {
    // The ad is asked for at 3 s and decided 0.2 s later, hence 3200 ms in the log and a run of
    // 3.5 s. The served 30 s appears as 30000 ms, which can't be mistaken for the local 10000.
    auto trace = Sim("--remote-config " + Serve(R"({"AdInterval":30})"), nullptr, kWin, 3.5);
    EXPECT_TRUE(HasLog(trace, "Remote settings in use (1): AdInterval = 30"))
        << "the one setting served; every other reads its default";
    EXPECT_TRUE(HasLog(trace, "ShowInterstitialDelay - LastTimeShowAds: 3200 < AdInterval: 30000"))
        << "the game plays with it";

    struct Case {
        sdk::RemoteConfigServer::Failure fail;
        const char* line;
    };
    const Case cases[] = {
        {sdk::RemoteConfigServer::Failure::Throttle,
         "[Firebase RemoteConfig]Fetch throttled until "},
        {sdk::RemoteConfigServer::Failure::Error,
         "[Firebase RemoteConfig]Fetch failed for unknown reason."},
    };
    // The document still holds 30, so a limit of 10000 shows that nothing of it was applied. The
    // data folder is the one from the run above, which means that the 30 fetched there must not
    // come back either.
    for (const Case& c : cases) {
        Run run;
        trace = Sim("--remote-config " + Serve(R"({"AdInterval":30})", c.fail), &run, kWin, 3.5);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(HasLog(trace, c.line)) << c.line;
        EXPECT_FALSE(HasLog(trace, "Remote settings in use"));
        EXPECT_TRUE(
            HasLog(trace, "ShowInterstitialDelay - LastTimeShowAds: 3200 < AdInterval: 10000"))
            << "local values";
        EXPECT_TRUE(StartsMain(trace)) << "the bout starts on local values";
    }
}

TEST_F(ServiceCommandsTest, AHangingServerHoldsTheStartBackNoLongerThanTheTimeOut) {
    Run run;
    // The sim lasts 1 s and yet reaches the Main scene after a time-out of 3 s, so the wait isn't
    // taken from the sim's own seconds.
    auto trace =
        Sim("--remote-config " + Serve("{}", sdk::RemoteConfigServer::Failure::Hang), &run);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        HasLog(trace, "Remote configuration from " + server->Url() + ": no answer within 3 s"));
    EXPECT_TRUE(HasLog(trace, "[Firebase RemoteConfig]Fetch failed for unknown reason."));
    EXPECT_TRUE(StartsMain(trace));
}

TEST_F(ServiceCommandsTest, ABadRemoteDocumentLeavesTheSettingsItTouchesLocalWithAWarningEach) {
    // not a settings document at all: every setting stays local, one warning says why
    const std::string tooLarge =
        R"({"AdInterval":30,"Pad":")" + std::string(1024 * 1024, 'x') + R"("})";
    // The second document is well-formed JSON and fails for its size alone: the padding by itself
    // is 1,048,576 characters.
    for (const std::string& doc : {std::string("AdInterval: 30"), tooLarge}) {
        auto trace = Sim("--remote-config " + Serve(doc), nullptr, kWin, 3.5);
        // Exactly one line is wanted, for the document as a whole. The message is cut to 20
        // characters so that a failure doesn't print the padding.
        EXPECT_EQ(Logs(trace, "Remote configuration from ").size(), 1u) << doc.substr(0, 20);
        EXPECT_FALSE(HasLog(trace, "Remote settings in use"));
        EXPECT_TRUE(
            HasLog(trace, "ShowInterstitialDelay - LastTimeShowAds: 3200 < AdInterval: 10000"));
        EXPECT_TRUE(StartsMain(trace));
    }
    // values of the wrong kind: those settings stay local, one warning each, the rest apply
    auto trace = Sim(
        "--remote-config " + Serve(R"({"AdInterval":"soon","WallLife":[1],"BossStageCount":2.5,)"
                                   R"("XLimit":20})"),
        nullptr, kWin, 3.5);
    // A string, an array and a fraction stand where integers belong, which makes three warnings;
    // XLimit is fine and gets none. The space at the end of the prefix keeps the "Remote settings
    // in use" line out of the count.
    const auto warnings = Logs(trace, "Remote setting ");
    ASSERT_EQ(warnings.size(), 3u);
    for (const auto& w : warnings)
        EXPECT_EQ(w["log"], "warning");
    EXPECT_TRUE(HasLog(trace,
                       "Remote setting AdInterval: \"soon\" is not an int value; it keeps "
                       "its local value 10"));
    const auto inUse = Logs(trace, "Remote settings in use");
    ASSERT_EQ(inUse.size(), 1u);
    EXPECT_NE(inUse[0]["text"].get<std::string>().find("XLimit = 20"), std::string::npos);
    // AdInterval is back at its local 10 s although another setting from the same document was
    // taken.
    EXPECT_TRUE(HasLog(trace, "ShowInterstitialDelay - LastTimeShowAds: 3200 < AdInterval: 10000"));
}

TEST_F(ServiceCommandsTest, TheAnalyticsOfABoutReachTheStoreAsTheTraceShowsThem) {
    // level 1 won with the reward ad watched, an upgrade bought on level 2, level 2 lost
    const std::string script = std::string(kWin) + R"({"t":4.0,"press":"RewardCoinAdButton"})"
                                                   "\n"
                                                   R"({"t":5.0,"press":"OnClickNextButton"})"
                                                   "\n"
                                                   R"({"t":8.0,"press":"UpButtonAtk"})"
                                                   "\n"
                                                   R"({"t":8.5,"send":"CommandStartLevel"})"
                                                   "\n"
                                                   R"({"t":9.0,"send":"NotificationDeadPlayer"})"
                                                   "\n";
    // level 2 starts 2.5 s after next, once the mysterious gauge has filled
    const auto trace = Sim("", nullptr, script, 9.5);
    std::vector<std::string> names;
    for (const auto& l : Lines(trace, "analytics"))
        names.push_back(l["analytics"]);
    const std::vector<std::string> expected = {
        "level_start", "wall_life",   "level_end", "wall_life", "dad_play_reward",
        "powup_atk",   "level_start", "wall_life", "level_end", "wall_life"};
    // Stops here on a mismatch, because the checks below pick events by position: 0 to 4 belong to
    // level 1, 5 is the upgrade and 6 to 9 belong to level 2.
    ASSERT_EQ(names, expected);
    const auto events = Lines(trace, "analytics");
    const nlohmann::json& start = events[0]["params"];
    EXPECT_EQ(
        start,
        (nlohmann::json{
            {"level_name", "1"}, {"level_number", 1}, {"play_count", 0}, {"level_table_id", "0"}}));
    EXPECT_TRUE(start["level_name"].is_string());
    // JSON equality takes 0 and 0.0 for the same number, so the comparison above wouldn't notice a
    // play_count sent as a floating-point value.
    EXPECT_TRUE(start["play_count"].is_number_integer());
    // The count was 0 when the bout started and is 1 when it ends, so it goes up between the two
    // events.
    EXPECT_EQ(events[2]["params"]["play_count"], 1);
    EXPECT_EQ(events[2]["params"]["is_clear"], 1) << "a bool goes as an integer";
    EXPECT_EQ(events[5]["params"], (nlohmann::json{{"value", 2}, {"level_number", 2}}));
    EXPECT_EQ(events[8]["params"]["is_clear"], 0);
    EXPECT_EQ(events[8]["params"]["level_number"], 2);

    // the store holds the same, in the same order
    Run json = Tavrik("analytics --json --data-dir " + (dir / "data").string());
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto stored = nlohmann::json::parse(json.out);
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(stored.size(), events.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i]["analytics"], events[i]["analytics"]) << i;
        EXPECT_EQ(stored[i]["params"], events[i]["params"]) << i;
    }

    // and the export loads line by line, in the warehouse's layout
    const fs::path out = dir / "export.jsonl";
    ASSERT_EQ(
        Tavrik("analytics --export " + out.string() + " --data-dir " + (dir / "data").string())
            .exitCode,
        0);
    std::ifstream in(out);
    size_t rows = 0;
    // The row count goes up in the loop's header, so inside the body it is the index of the
    // current line. The check against the number of names stops a surplus line from reading past
    // their end; the comparison after the loop catches missing ones.
    for (std::string line; std::getline(in, line); ++rows) {
        const auto row = nlohmann::json::parse(line);
        ASSERT_LT(rows, names.size());
        EXPECT_EQ(row["event_name"], names[rows]);
        EXPECT_TRUE(row["event_timestamp"].is_number_integer());
    }
    EXPECT_EQ(rows, names.size());
}

TEST_F(ServiceCommandsTest, BeforeTheFetchIsDoneNoEventIsSentAndNoneIsLost) {
    // the fetch of a server that answers late is waited for by the loading scene, so the
    // bout's events all come after it
    const auto trace = Sim("--remote-config " + Serve(R"({"AdInterval":30})"), nullptr, kWin, 1.5);
    // The spelling is that of the log text and has to stay the same as the program's. As this
    // checks for absence, a text that no longer matched would pass without testing anything.
    EXPECT_FALSE(HasLog(trace, "Not complate initialize firebase."));
    EXPECT_EQ(Lines(trace, "analytics", "level_start").size(), 1u);
    // Compares frame numbers: the Main scene must start in an earlier frame than the first event.
    EXPECT_LT(Lines(trace, "scene", "Main")[0]["f"], Lines(trace, "analytics")[0]["f"]);
}

TEST_F(ServiceCommandsTest, InterstitialsKeepTheirIntervalOnTheGameClock) {
    // lost at 1 s: level_end at 3 s is too early; the retry at 11 s is past the 10 s and
    // shows 0.2 s later; the next bout's level_end comes 3.5 s after that one closed
    const std::string script = R"({"t":0.5,"send":"CommandStartLevel"})"
                               "\n"
                               R"({"t":1.0,"send":"NotificationDeadPlayer"})"
                               "\n"
                               R"({"t":11.0,"press":"SmallContinueButton"})"
                               "\n"
                               R"({"t":11.5,"send":"CommandStartLevel"})"
                               "\n"
                               R"({"t":12.7,"send":"NotificationDeadPlayer"})"
                               "\n";
    // The second loss at 12.7 s leads to an ask at 14.7 s and a decision at 14.9 s, just inside
    // the 15 s of the run.
    const auto trace = Sim("", nullptr, script, 15);
    const auto ads = Lines(trace, "ad");
    // A refused ask leaves an "ad" line too, with its reason, so three asks give three lines
    // though one ad is shown.
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0]["placement"], "level_end");
    EXPECT_EQ(ads[0]["reason"], "interval");
    EXPECT_TRUE(HasLog(trace, "ShowInterstitialDelay - LastTimeShowAds: 3200 < AdInterval: 10000"));

    EXPECT_EQ(ads[1]["placement"], "level_retry");
    EXPECT_EQ(ads[1]["answer"], "watched");
    EXPECT_FALSE(ads[1].contains("reason"));
    EXPECT_NEAR(ads[1]["t"].get<double>(), 11.2, 0.02) << "a fifth of a second after the ask";
    EXPECT_TRUE(HasLog(trace, "ShowInterstitialDelay - delay: 0.2"));
    // 11200 is counted from the start of the run. Had the refused ask at 3.2 s restarted the
    // count, it would be 8000 and the retry would be refused as well.
    EXPECT_TRUE(HasLog(trace, "LastTimeShowAds: 11200 >= AdInterval: 10000"));
    EXPECT_TRUE(HasLog(trace, "MAX Interstitial Ad Showing"));
    const auto viewed = Lines(trace, "analytics", "dad_play_interstitial");
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0]["params"]["ad_type"], "level_retry");
    // The second Main line is the reload caused by the retry; the first is the start of the run.
    EXPECT_LT(IndexOf(trace, viewed[0]), IndexOf(trace, Lines(trace, "scene", "Main")[1]))
        << "reported before the retry reloads the scene";

    EXPECT_EQ(ads[2]["placement"], "level_end");
    EXPECT_EQ(ads[2]["reason"], "interval");
    const auto refused = Logs(trace, "ShowInterstitialDelay - LastTimeShowAds: ");
    // The accepted ask logs its comparison without the "ShowInterstitialDelay - " in front, so
    // this prefix finds the two refusals alone.
    ASSERT_EQ(refused.size(), 2u);
    // The ad was shown at 11.2 s and this decision falls at 14.9 s, which makes 3.7 s.
    EXPECT_EQ(refused[1]["text"],
              "ShowInterstitialDelay - LastTimeShowAds: 3700 < AdInterval: 10000")
        << "counted from the close of the last one";
}

TEST_F(ServiceCommandsTest, LoadsThatFailBackOffAndAnUnloadedRewardFailsAtOnce) {
    // with no fill every load fails at once: retries 2, 4 and 8 s apart; the reward offer gets
    // no ad
    const std::string script = std::string(kWin) + R"({"t":4.0,"press":"RewardCoinAdButton"})"
                                                   "\n"
                                                   R"({"t":5.0,"press":"OnClickNextButton"})"
                                                   "\n";
    // Pauses of 2, 4 and 8 s put the fourth failure 14 s after the first, so 16 s is long enough
    // to see all three gaps.
    const auto trace = Sim("--ads fill=0,latency=0", nullptr, script, 16);
    const auto failures = Logs(trace, "MAX Interstitial failed to load with error code: NoFill");
    // The loop below reads up to the fourth entry, so fewer must end the test here.
    ASSERT_GE(failures.size(), 4u);
    const double gaps[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(failures[i + 1]["t"].get<double>() - failures[i]["t"].get<double>(), gaps[i],
                    0.05)
            << i;
    for (const auto& f : failures)
        EXPECT_EQ(f["log"], "error");

    const auto rewarded = Lines(trace, "ad", "rewarded");
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(rewarded[0]["answer"], "failed");
    EXPECT_EQ(rewarded[0]["reason"], "not_ready");
    EXPECT_EQ(Lines(trace, "analytics", "dad_play_reward").size(), 1u) << "sent all the same";
    // The last trace line is the end record with the saved data. The bout alone pays 50; with the
    // reward it would be 150, as the next test shows.
    EXPECT_EQ(trace.back()["end"]["data"]["Coin"], 50) << "the plain reward";
}

TEST_F(ServiceCommandsTest, SkipRewardAndDisplayFailuresInTheTrace) {
    const std::string script = std::string(kWin) + R"({"t":4.0,"press":"RewardCoinAdButton"})"
                                                   "\n"
                                                   R"({"t":5.0,"press":"OnClickNextButton"})"
                                                   "\n";
    // With this option the reward is granted without an ad on display: the answer is "watched",
    // the reason "skip", and the log line of a displayed ad is missing.
    auto trace = Sim("--ads skip-reward=1", nullptr, script, 8);
    auto rewarded = Lines(trace, "ad", "rewarded");
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(rewarded[0]["answer"], "watched");
    EXPECT_EQ(rewarded[0]["reason"], "skip");
    EXPECT_TRUE(HasLog(trace, "Show Rewarded Ad debug mode."));
    EXPECT_FALSE(HasLog(trace, "MAX Rewarded Ad displayed"));
    EXPECT_EQ(trace.back()["end"]["data"]["Coin"], 150);

    // every show fails to display: the interstitial and the video, and the game goes on
    fs::remove_all(dir / "data");
    // An interval of 0 lets the interstitial at 3 s through to the display step; the local 10 s
    // would refuse it earlier, with another reason. The data folder was cleared so that the 50
    // coins below are from this run and not added to the 150 above.
    trace = Sim("--ads display-failure=1 --set AdInterval=0", nullptr, script, 8);
    const auto ads = Lines(trace, "ad");
    ASSERT_EQ(ads.size(), 2u);
    for (const auto& a : ads) {
        EXPECT_EQ(a["answer"], "failed");
        EXPECT_EQ(a["reason"], "display");
    }
    EXPECT_TRUE(HasLog(trace, "MAX Interstitial failed to display with error code: DisplayFailed"));
    EXPECT_TRUE(HasLog(trace, "MAX Rewarded Ad failed to display with error code: DisplayFailed"));
    // An interstitial that didn't display sends no event.
    EXPECT_TRUE(Lines(trace, "analytics", "dad_play_interstitial").empty());
    EXPECT_EQ(trace.back()["end"]["level"], 2) << "the offers came and next went on";
    EXPECT_EQ(trace.back()["end"]["data"]["Coin"], 50);
}

TEST_F(ServiceCommandsTest, TheReviewPromptAtItsLevelOpensTheStorePageOnAHighRating) {
    // the prompt comes after the level_end interstitial of the configured level (1 here)
    const std::string script = std::string(kWin) + R"({"t":3.5,"press":"AppReviewStar2"})"
                                                   "\n"
                                                   R"({"t":3.6,"press":"AppReviewSubmit"})"
                                                   "\n"
                                                   R"({"t":3.7,"press":"AppReviewStar5"})"
                                                   "\n"
                                                   R"({"t":3.8,"press":"AppReviewSubmit"})"
                                                   "\n";
    // The interstitial is decided at 3.2 s, so the prompt is open by the first press at 3.5 s, and
    // the last press at 3.8 s still falls within the 4 s.
    auto trace = Sim("--set ShowAppReviewMission=1", nullptr, script, 4);
    const auto shown = Lines(trace, "ui", "AppReview");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]["active"], true);
    // The prompt may open in the very frame of the ad line, but not before it.
    EXPECT_GE(shown[0]["f"], Lines(trace, "ad", "interstitial")[0]["f"]);
    EXPECT_EQ(shown[1]["active"], false);
    auto submit = Lines(trace, "ui", "AppReviewSubmit");
    ASSERT_GE(submit.size(), 2u);
    EXPECT_EQ(submit[0]["active"], false) << "two stars are too few to offer the store";
    EXPECT_EQ(submit[1]["active"], true);
    EXPECT_TRUE(HasLog(trace, "script line 4: press AppReviewSubmit: inactive"));
    EXPECT_TRUE(HasLog(trace, "Opening https://"));
    EXPECT_EQ(Lines(trace, "ui", "AppReviewNotNow").size(), 1u) << "hidden once, as it opened";

    // at any other level it never opens
    fs::remove_all(dir / "data");
    // The script is unchanged, so it still presses the stars and the submit button; with no prompt
    // open, those presses must not open a page.
    trace = Sim("", nullptr, script, 4);
    EXPECT_TRUE(Lines(trace, "ui", "AppReview").empty());
    EXPECT_FALSE(HasLog(trace, "Opening "));
}

TEST_F(ServiceCommandsTest, TheReminderTimeIsReadWithItsRules) {
    struct Case {
        const char* setting;
        const char* time;
    };
    // An hour alone gets zero minutes, numbers out of range are held at the largest hour and
    // minute (25:70 becomes 23:59), and parts that aren't numbers count as 0.
    for (const Case& c : {Case{"7", "07:00"}, Case{"25:70", "23:59"}, Case{"ab:cd", "00:00"}}) {
        const auto trace = Sim(std::string("--set NotificationTime=") + c.setting);
        bool found = false;
        // One matching line is enough, as other notifications may be logged with other times. The
        // prefix must match the program's text letter for letter.
        for (const auto& l : Logs(trace, "push notification: titie = "))
            found |= l["text"].get<std::string>().ends_with(std::string("time = ") + c.time);
        EXPECT_TRUE(found) << c.setting;
        EXPECT_EQ(Logs(trace, "set push notification: ").size(), 1u)
            << "scheduled as the run closes";
    }
}

TEST_F(ServiceCommandsTest, ABadRemoteSourceIsAClearErrorBeforeTheRun) {
    struct Case {
        std::string source, says;
    };
    const Case cases[] = {
        {(dir / "missing.json").string(), "no such file"},
        {Write("bad.json", "AdInterval: 30").string(), "the document is not JSON"},
        {"ftp://example.org/settings", "only http:// and https:// URLs are fetched"},
    };
    // The returned trace is ignored, since the run is refused before it starts. The exit code is
    // 2, and standard error must name the reason.
    for (const Case& c : cases) {
        Run r;
        Sim("--remote-config " + c.source, &r);
        EXPECT_EQ(r.exitCode, 2) << c.source;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Relies on nothing listening on port 1 of this machine. The levels command treats an
    // unreachable server as an error, whereas a sim whose fetch fails plays on with local values.
    Run levels = Tavrik("levels 1 --remote-config http://127.0.0.1:1/");
    EXPECT_EQ(levels.exitCode, 2);
    EXPECT_NE(levels.err.find("could not be reached"), std::string::npos) << levels.err;
}

TEST_F(ServiceCommandsTest, LevelsAnswerFromARemoteDocument) {
    const fs::path doc = Write("doc.json", R"({"BossStageCount":2})");
    Run local = Tavrik("levels 1-4 --json");
    Run remote = Tavrik("levels 1-4 --json --remote-config " + doc.string());
    ASSERT_EQ(remote.exitCode, 0) << remote.err;
    // Reduces the output to one flag per level, so that the two runs can be compared on the bosses
    // alone.
    auto boss = [](const Run& r) {
        std::vector<bool> out;
        for (const auto& l : nlohmann::json::parse(r.out))
            out.push_back(l["IsBossStage"]);
        return out;
    };
    // With the built-in settings the boss among these levels is level 3; a count of 2 makes level
    // 2 a boss, so the lists differ there.
    EXPECT_NE(boss(local), boss(remote));
}

TEST_F(ServiceCommandsTest, CheckTellsWhichSettingsWouldKeepTheirLocalValue) {
    EXPECT_EQ(
        Tavrik("remote-config check " + Write("ok.json", R"({"AdInterval":30})").string()).exitCode,
        0);
    Run bad = Tavrik("remote-config check " +
                     Write("bad.json", R"({"AdInterval":"soon","Nope":1})").string());
    // The exit code tells the cases apart: 1 for a document that was read but has settings that
    // won't apply, 2 for a file that can't be read or a bad option.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("AdInterval: \"soon\" is not an int value"), std::string::npos)
        << bad.out;
    EXPECT_NE(bad.out.find("Nope: no setting has this name"), std::string::npos);
    EXPECT_EQ(Tavrik("remote-config check " + (dir / "none.json").string()).exitCode, 2);
    // The value must be refused before any serving begins: Tavrik waits for the process to end,
    // and a running server would hold the test up.
    EXPECT_EQ(Tavrik("remote-config serve x.json --fail sometimes").exitCode, 2);
}

TEST_F(ServiceCommandsTest, StoredEventsPrintAsJsonAndExportAsWarehouseLines) {
    {
        // The block destroys the store, and with it closes the file, before the executable opens
        // the same one.
        sdk::AnalyticsStore store(dir / "data" / sdk::AnalyticsStore::kFileName);
        sdk::AnalyticsEvent e;
        e.timestampMicros = 1'700'000'000'123'456;
        e.name = "level_end";
        e.sessionId = 1'700'000'000;
        // One value each of text, integer and floating point, since the export writes each kind
        // under a key of its own. The explicit types decide which kind is stored.
        e.params = {{"level_name", std::string("1")}, {"play_count", int64_t{1}}, {"ratio", 0.5}};
        store.Append(e);
    }
    Run json = Tavrik("analytics --json --data-dir " + (dir / "data").string());
    ASSERT_EQ(json.exitCode, 0) << json.err;
    auto list = nlohmann::json::parse(json.out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["analytics"], "level_end");
    EXPECT_EQ(list[0]["params"],
              (nlohmann::json{{"level_name", "1"}, {"play_count", 1}, {"ratio", 0.5}}));

    const fs::path out = dir / "export.jsonl";
    ASSERT_EQ(
        Tavrik("analytics --export " + out.string() + " --data-dir " + (dir / "data").string())
            .exitCode,
        0);
    std::ifstream in(out);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto row = nlohmann::json::parse(line);
    EXPECT_EQ(row["event_name"], "level_end");
    EXPECT_EQ(row["event_timestamp"], 1'700'000'000'123'456);
    EXPECT_EQ(row["user_pseudo_id"].get<std::string>().size(), 32u);
    // The positions 0, 1 and 2 rely on the order level_name, play_count, ratio, which is the order
    // given above and also the alphabetical one.
    EXPECT_EQ(row["event_params"][0],
              (nlohmann::json{{"key", "level_name"}, {"value", {{"string_value", "1"}}}}));
    EXPECT_EQ(row["event_params"][1]["value"], (nlohmann::json{{"int_value", 1}}));
    EXPECT_EQ(row["event_params"][2]["value"], (nlohmann::json{{"double_value", 0.5}}));

    EXPECT_EQ(Tavrik("analytics --since yesterday --data-dir " + (dir / "data").string()).exitCode,
              2);
    // No stored event is that late, but the command must still print something that parses, with
    // no entries in it.
    Run later = Tavrik("analytics --json --since 2100-01-01 --data-dir " + (dir / "data").string());
    EXPECT_EQ(nlohmann::json::parse(later.out).size(), 0u);
}

TEST_F(ServiceCommandsTest, ARunThatClosesLeavesItsReminderScheduled) {
    // This process is gone when the next one asks, so the reminder can be found only through the
    // data folder that both are given.
    Sim("");
    Run r = Tavrik("reminders --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("[sand-ch_0]  Tavrik: "), std::string::npos) << r.out;
}

TEST(ParseSinceTest, DatesAndAges) {
    // The current time is passed in, so the results don't depend on the clock. Ages are taken off
    // it in seconds and the result is in microseconds: 90s gives 1,699,999,910 s times a million.
    const std::time_t now = 1'700'000'000;
    EXPECT_EQ(tavrik::ParseSince("90s", now), (now - 90) * 1000000LL);
    EXPECT_EQ(tavrik::ParseSince("2h", now), (now - 7200) * 1000000LL);
    EXPECT_TRUE(tavrik::ParseSince("2024-01-31", now).has_value());
    EXPECT_TRUE(tavrik::ParseSince("2024-01-31T19:05:09", now).has_value());
    // Covers no text, a word, month 13, hour 25, an unknown unit and a negative age. They must
    // give no value rather than a nearby time.
    for (const char* bad : {"", "soon", "2024-13-01", "2024-01-31T25:00", "5w", "-3m"})
        EXPECT_FALSE(tavrik::ParseSince(bad, now).has_value()) << bad;
}

}  // namespace
