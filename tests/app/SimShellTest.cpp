/*
 * Runs the real executable through its start, its consent screen and its options menu, and judges
 * each run by the JSON lines of its trace. A test may first start the game's own config server as
 * a child process and pass the URL it prints to the simulator. Script lines press buttons and drag
 * limbs at given game times, and the helpers then pick scene loads and log lines out of the trace.
 * Runs within one test share saved data, so their order matters: a later run relies on what an
 * earlier one stored.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/SimRunFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The shell through the real simulator: the start against `tavrik remote-config serve` on
// loopback, the consent screen pressed as a finger would, and the options menu's switches
// kept from one run to the next.
class SimShellTest : public SimRunFixture {
protected:
    SimShellTest() : SimRunFixture("simshell") {}

    // Runs after a failed assertion too, so the child server does not outlive its test.
    void TearDown() override {
        StopServer();
        SimRunFixture::TearDown();
    }

    // Serves `document` with the game's own command; the URL it prints.
    std::string ServeWithTheCommand(const std::string& document) {
        const fs::path file = dir / "served.json", out = dir / "serve.out";
        std::ofstream(file) << document;
        std::vector<std::string> args = {TAVRIK_EXE, "remote-config", "serve", file.string()};
        // posix_spawn takes a null-terminated array of char pointers. These point into the strings
        // of args, so args must stay alive and unchanged until the spawn is done.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The child's standard output goes to a file that the loop below polls; O_TRUNC drops the
        // line of an earlier server in the same directory.
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&server, TAVRIK_EXE, &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        // "Serving FILE on URL; Ctrl+C stops"
        for (int i = 0; i < 500; ++i) {
            // The file is opened afresh in each round because the child may not have written yet.
            // A line lacking either marker counts as not ready and is read again, for about 5 s in
            // all (500 waits of 10 ms).
            std::ifstream in(out);
            std::string line;
            if (std::getline(in, line)) {
                // For "Serving a on b; Ctrl+C stops", on is 9 and end is 14, so the result is the
                // 14 - 9 - 4 = 1 character at 13, "b".
                const size_t on = line.find(" on "), end = line.find(';');
                if (on != std::string::npos && end != std::string::npos)
                    return line.substr(on + 4, end - on - 4);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A non-fatal failure, since the fatal gtest macros need a function returning void; the
        // caller carries on with an empty URL.
        ADD_FAILURE() << "the server did not say where it serves";
        return "";
    }
    void StopServer() {
        // kill with 0 would signal the whole process group of the test. The check, with the reset
        // to 0 below, also makes a second call harmless, as when a test stops the server itself
        // and TearDown follows.
        if (server <= 0) return;
        kill(server, SIGTERM);
        // Reaps the child, so it is gone when the function returns and leaves no zombie.
        waitpid(server, nullptr, 0);
        server = 0;
    }

    std::vector<json> Sim(const std::string& args, const std::string& script = "") {
        return RunSim(script, args);
    }
    // The game time at which "Main" was first loaded, or -1.
    static double MainAt(const std::vector<json>& trace) {
        for (const auto& l : trace)
            if (l.value("scene", "") == "Main") return l["t"];
        return -1;
    }
    // Keeps trace order; the prefix must match at the start of the text, so "Privacy consent"
    // gathers asked, given and not asked alike.
    static std::vector<json> Logs(const std::vector<json>& trace, const std::string& prefix) {
        std::vector<json> out;
        for (const auto& l : trace)
            if (l.contains("log") && l["text"].get<std::string>().rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }

    // 0 while no server runs.
    pid_t server = 0;
};

TEST_F(SimShellTest, AFreshStartInARegionThatAsksWaitsOnTheConsentScreenUntilAgreed) {
    const std::string url = ServeWithTheCommand(R"({"is_gdpr_countries":true})");
    // the data settings, advertising on, analytics left off: the reminder, then agreed
    const auto trace =
        Sim("--seconds 4 --remote-config " + url, R"({"t":1.0,"press":"ManageDataSettings"})"
                                                  "\n"
                                                  R"({"t":1.0,"press":"toggleAdvertising"})"
                                                  "\n"
                                                  R"({"t":1.0,"press":"SupportThat"})"
                                                  "\n"
                                                  R"({"t":2.0,"press":"SupportThat"})"
                                                  "\n");
    EXPECT_EQ(Logs(trace, "Privacy consent asked").size(), 1u);
    EXPECT_EQ(Logs(trace, "Privacy consent given").size(), 1u);
    bool reminder = false;
    for (const auto& l : trace)
        reminder |= l.value("ui", "") == "ConsentPage3" && l.value("active", false) &&
                    l["t"].get<double>() < 2.0;
    EXPECT_TRUE(reminder) << "analytics off: the agree button led to the reminder first";
    // The second SupportThat comes at 2.0, so a load of "Main" before that would mean the first
    // press was taken as agreement.
    const double main = MainAt(trace);
    EXPECT_GE(main, 2.0) << "the game waited for the agreement";
    EXPECT_LT(main, 2.1);
    const json& saved = Data(trace);
    EXPECT_EQ(saved["GdprCheckState"], 2);
    EXPECT_EQ(saved["GdprAnalyticsSupport"], true);
    EXPECT_EQ(saved["GdprAdvertising"], true);

    // agreed once, never asked again
    const auto again = Sim("--seconds 1 --remote-config " + url);
    EXPECT_EQ(Logs(again, "Privacy consent not asked: the player agreed before").size(), 1u);
    // MainAt gives -1 when "Main" was not loaded, which would slip through the upper bound alone.
    EXPECT_GE(MainAt(again), 0);
    EXPECT_LT(MainAt(again), 0.1);
}

TEST_F(SimShellTest, OfflineOrWithTheServerDownTheGameStartsOnItsLocalSettings) {
    // offline: at once, and the consent screen is not even made
    auto trace = Sim("--seconds 1 --set is_gdpr_countries=true");
    EXPECT_GE(MainAt(trace), 0);
    EXPECT_LT(MainAt(trace), 0.05);
    EXPECT_TRUE(Logs(trace, "Privacy consent").empty());

    // a server that is not there: the fetch fails, the game goes on with its own values
    const std::string url = ServeWithTheCommand("{}");
    // Starting and stopping a server gives a well-formed loopback URL with nobody left to answer
    // on it.
    StopServer();
    trace = Sim("--seconds 1 --remote-config " + url);
    EXPECT_FALSE(Logs(trace, "[Firebase RemoteConfig]Fetch failed for unknown reason.").empty());
    EXPECT_EQ(Logs(trace, "Privacy consent not asked: the region does not ask for it").size(), 1u);
    EXPECT_GE(MainAt(trace), 0);
    EXPECT_LT(MainAt(trace), 0.1);
}

TEST_F(SimShellTest, TheOptionsSwitchesWorkAtOnceAndAreKeptForTheNextRun) {
    // two pulls that hit: the first with vibration on, the second after it was switched off
    const std::string pulls = R"({"t":0.5,"drag":"HandR","to":[-4.5,1.5],"hold":0.3})"
                              "\n"
                              R"({"t":1.5,"press":"buttonOpen"})"
                              "\n"
                              R"({"t":1.5,"press":"toggleVibration"})"
                              "\n"
                              R"({"t":1.5,"press":"toggleSound"})"
                              "\n"
                              R"({"t":1.5,"press":"buttonClose"})"
                              "\n"
                              R"({"t":2.5,"drag":"HandR","to":[-4.5,1.5],"hold":0.3})"
                              "\n";
    // The four menu presses share the time 1.5 because game time stands still while the menu is
    // open; a press set for later would not come due before buttonClose.
    const auto trace = Sim("--seconds 4", pulls);
    int before = 0, after = 0;
    for (const auto& l : Logs(trace, "Haptic "))
        (l["t"].get<double>() < 1.5 ? before : after) += 1;
    EXPECT_GT(before, 0) << "the first pull buzzes";
    EXPECT_EQ(after, 0) << "vibration off: no haptic";
    EXPECT_EQ(Logs(trace, "Options opened").size(), 1u);
    EXPECT_EQ(Data(trace)["IsSoundOn"], false);
    EXPECT_EQ(Data(trace)["IsVibrationOn"], false);

    const auto next = Sim("--seconds 2", R"({"t":0.5,"drag":"HandR","to":[-4.5,1.5],"hold":0.3})"
                                         "\n");
    // The same pull did buzz in the first run, so the silence here comes from the saved switch and
    // not from a miss.
    EXPECT_TRUE(Logs(next, "Haptic ").empty());
    EXPECT_EQ(Data(next)["IsSoundOn"], false);
    EXPECT_EQ(Data(next)["IsVibrationOn"], false);
}

TEST_F(SimShellTest, AMenuLeftOpenEndsTheRunInsteadOfHoldingItForever) {
    const auto trace = Sim("--seconds 3", R"({"t":0.5,"press":"buttonOpen"})"
                                          "\n");
    EXPECT_EQ(Logs(trace, "The game has stood still for 3 s of real time").size(), 1u);
    // The last trace line still carries the time at which the menu opened, so the run ended
    // without game time reaching the 3 seconds asked for.
    EXPECT_NEAR(trace.back()["t"].get<double>(), 0.5, 0.02);
}

}  // namespace
