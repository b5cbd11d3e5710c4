#include <gtest/gtest.h>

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
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-services-app-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(dir);
    }

    struct Run {
        int exitCode;
        std::string out, err;
    };
    Run Tavrik(const std::string& args) {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        std::string cmd =
            std::string(TAVRIK_EXE) + " " + args + " >" + out.string() + " 2>" + err.string();
        Run r{WEXITSTATUS(std::system(cmd.c_str())), Read(out), Read(err)};
        return r;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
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
    std::vector<nlohmann::json> Sim(const std::string& extra, Run* run = nullptr) {
        const fs::path trace = dir / "trace.jsonl";
        Run r = Tavrik("sim --seconds 1 --data-dir " + (dir / "data").string() + " --trace " +
                       trace.string() + " " + extra);
        if (run) *run = r;
        std::vector<nlohmann::json> lines;
        std::ifstream t(trace);
        for (std::string line; std::getline(t, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static bool HasLog(const std::vector<nlohmann::json>& trace, const std::string& prefix) {
        for (const auto& l : trace)
            if (l.contains("log") && l["text"].get<std::string>().rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    fs::path dir;
    std::optional<sdk::RemoteConfigServer> server;
};

TEST_F(ServiceCommandsTest, ASimReadsTheServedSettingsAndStartsWhenTheServerFails) {
    auto trace = Sim("--remote-config " + Serve(R"({"AdInterval":30})"));
    EXPECT_TRUE(HasLog(trace, "Remote settings in use (1): AdInterval = 30"));

    Run run;
    trace = Sim("--remote-config " + Serve("{}", sdk::RemoteConfigServer::Failure::Throttle), &run);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(HasLog(trace, "[Firebase RemoteConfig]Fetch throttled until "));
    EXPECT_FALSE(HasLog(trace, "Remote settings in use"));
    bool main = false;
    for (const auto& l : trace)
        main |= l.value("scene", "") == "Main";
    EXPECT_TRUE(main) << "the bout starts on local values";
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
    for (const Case& c : cases) {
        Run r;
        Sim("--remote-config " + c.source, &r);
        EXPECT_EQ(r.exitCode, 2) << c.source;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    Run levels = Tavrik("levels 1 --remote-config http://127.0.0.1:1/");
    EXPECT_EQ(levels.exitCode, 2);
    EXPECT_NE(levels.err.find("could not be reached"), std::string::npos) << levels.err;
}

TEST_F(ServiceCommandsTest, LevelsAnswerFromARemoteDocument) {
    const fs::path doc = Write("doc.json", R"({"BossStageCount":2})");
    Run local = Tavrik("levels 1-4 --json");
    Run remote = Tavrik("levels 1-4 --json --remote-config " + doc.string());
    ASSERT_EQ(remote.exitCode, 0) << remote.err;
    auto boss = [](const Run& r) {
        std::vector<bool> out;
        for (const auto& l : nlohmann::json::parse(r.out))
            out.push_back(l["IsBossStage"]);
        return out;
    };
    EXPECT_NE(boss(local), boss(remote));
}

TEST_F(ServiceCommandsTest, CheckTellsWhichSettingsWouldKeepTheirLocalValue) {
    EXPECT_EQ(
        Tavrik("remote-config check " + Write("ok.json", R"({"AdInterval":30})").string()).exitCode,
        0);
    Run bad = Tavrik("remote-config check " +
                     Write("bad.json", R"({"AdInterval":"soon","Nope":1})").string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("AdInterval: \"soon\" is not an int value"), std::string::npos)
        << bad.out;
    EXPECT_NE(bad.out.find("Nope: no setting has this name"), std::string::npos);
    EXPECT_EQ(Tavrik("remote-config check " + (dir / "none.json").string()).exitCode, 2);
    EXPECT_EQ(Tavrik("remote-config serve x.json --fail sometimes").exitCode, 2);
}

TEST_F(ServiceCommandsTest, StoredEventsPrintAsJsonAndExportAsWarehouseLines) {
    {
        sdk::AnalyticsStore store(dir / "data" / sdk::AnalyticsStore::kFileName);
        sdk::AnalyticsEvent e;
        e.timestampMicros = 1'700'000'000'123'456;
        e.name = "level_end";
        e.sessionId = 1'700'000'000;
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
    EXPECT_EQ(row["event_params"][0],
              (nlohmann::json{{"key", "level_name"}, {"value", {{"string_value", "1"}}}}));
    EXPECT_EQ(row["event_params"][1]["value"], (nlohmann::json{{"int_value", 1}}));
    EXPECT_EQ(row["event_params"][2]["value"], (nlohmann::json{{"double_value", 0.5}}));

    EXPECT_EQ(Tavrik("analytics --since yesterday --data-dir " + (dir / "data").string()).exitCode,
              2);
    Run later = Tavrik("analytics --json --since 2100-01-01 --data-dir " + (dir / "data").string());
    EXPECT_EQ(nlohmann::json::parse(later.out).size(), 0u);
}

TEST_F(ServiceCommandsTest, ARunThatClosesLeavesItsReminderScheduled) {
    Sim("");
    Run r = Tavrik("reminders --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("[sand-ch_0]  Tavrik: "), std::string::npos) << r.out;
}

TEST(ParseSinceTest, DatesAndAges) {
    const std::time_t now = 1'700'000'000;
    EXPECT_EQ(tavrik::ParseSince("90s", now), (now - 90) * 1000000LL);
    EXPECT_EQ(tavrik::ParseSince("2h", now), (now - 7200) * 1000000LL);
    EXPECT_TRUE(tavrik::ParseSince("2024-01-31", now).has_value());
    EXPECT_TRUE(tavrik::ParseSince("2024-01-31T19:05:09", now).has_value());
    for (const char* bad : {"", "soon", "2024-13-01", "2024-01-31T25:00", "5w", "-3m"})
        EXPECT_FALSE(tavrik::ParseSince(bad, now).has_value()) << bad;
}

}  // namespace
