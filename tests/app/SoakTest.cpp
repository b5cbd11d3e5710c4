// Many short bouts in one headless run: a seeded random schedule of limb pulls (EX holds among
// them) with retries and next levels at random times, many of them while an EX flurry is still
// running. The suite's debug build carries the address and undefined-behaviour sanitizers, so a
// routine, object or handle that outlives its scene ends the run with a report.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// The same numbers on every standard library (the distributions are not).
class Dice {
public:
    explicit Dice(uint32_t seed) : gen_(seed) {}
    double Between(double lo, double hi) { return lo + (hi - lo) * (gen_() / 4294967296.0); }
    bool Chance(double p) { return Between(0, 1) < p; }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[gen_() % from.size()];
    }

private:
    std::mt19937 gen_;
};

// Script lines up to `seconds` of game time.
std::string Schedule(uint32_t seed, double seconds) {
    Dice dice(seed);
    const std::vector<std::string> limbs = {"Head", "HandL", "HandR", "FootL", "FootR"};
    const std::vector<std::string> exLimbs = {"Head", "HandL", "HandR"};
    const std::vector<std::string> reloads = {"CommandRetryLevel", "CommandNextLevel"};
    std::ostringstream out;
    auto line = [&](double t, const std::string& body) {
        out << "{\"t\":" << t << "," << body << "}\n";
    };
    auto reload = [&](double t) {
        line(t, "\"send\":\"" + dice.Pick(reloads) + "\"");
        return t + dice.Between(0.2, 1.0);  // the next bout's first pull
    };
    double t = 0.5;
    while (t < seconds - 1) {
        // an EX needs a limb held at full stretch: a hand or the head pulled far out
        const bool ex = dice.Chance(0.5);
        const std::string limb = ex ? dice.Pick(exLimbs) : dice.Pick(limbs);
        const double x =
            ex ? dice.Pick(std::vector<double>{-1, 1}) * dice.Between(4, 6) : dice.Between(-4, 4);
        const double y = ex ? dice.Between(1, 2) : dice.Between(0.3, 3);
        const double hold = dice.Between(0.1, 0.4);
        const double keep = ex ? dice.Between(3.2, 3.6) : dice.Between(0, 0.5);
        line(t, "\"drag\":\"" + limb + "\",\"to\":[" + std::to_string(x) + "," + std::to_string(y) +
                    "],\"hold\":" + std::to_string(hold) + ",\"keep\":" + std::to_string(keep));
        const double release = t + hold + keep;
        if (dice.Chance(0.1)) {
            t = reload(t + dice.Between(0, hold + keep));  // the finger still down
        } else if (ex && dice.Chance(0.7)) {
            t = reload(release + dice.Between(0, 2));  // the flurry still running
        } else if (dice.Chance(0.3)) {
            t = reload(release + dice.Between(0, 2));
        } else {
            t = release + dice.Between(0.1, 0.6);
        }
    }
    return out.str();
}

// One headless run of the real executable in a fresh directory: its trace, or a failure with
// what it wrote to stderr (a sanitizer report ends the run with a non-zero exit).
class HeadlessRun {
public:
    explicit HeadlessRun(const std::string& tag) {
        // the process id too: other checkouts may run the suite on this machine at once
        dir_ = fs::temp_directory_path() / ("tavrik-soak-" + tag + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~HeadlessRun() { fs::remove_all(dir_); }

    ::testing::AssertionResult Sim(const std::string& script, int seed, double seconds) {
        const fs::path scriptFile = dir_ / "script.jsonl", traceFile = dir_ / "trace.jsonl",
                       errFile = dir_ / "stderr.txt";
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string(TAVRIK_EXE) + " sim --level 1 --seed " +
                                std::to_string(seed) + " --data-dir " + (dir_ / "data").string() +
                                " --script " + scriptFile.string() + " --trace " +
                                traceFile.string() + " --seconds " + std::to_string(seconds) +
                                " 2>" + errFile.string();
        const int status = std::system(cmd.c_str());
        trace.clear();
        std::ifstream in(traceFile);
        for (std::string text; std::getline(in, text);)
            trace.push_back(nlohmann::json::parse(text));
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !trace.empty() &&
            trace.back().contains("end"))
            return ::testing::AssertionSuccess();
        std::stringstream err;
        err << std::ifstream(errFile).rdbuf();
        return ::testing::AssertionFailure() << "status " << status << ", stderr:\n" << err.str();
    }

    std::vector<nlohmann::json> trace;

private:
    fs::path dir_;
};

TEST(RetryDuringAnExFlurry, ReloadsTheLevelCleanly) {
    HeadlessRun run("retry");
    ASSERT_TRUE(run.Sim(R"({"t":0.5,"drag":"HandR","to":[3,1.5],"hold":0.3,"keep":3.5})"
                        "\n"
                        R"({"t":4.45,"send":"CommandRetryLevel"})"
                        "\n",
                        1, 6));
    double ex = -1, reload = -1;
    for (const auto& l : run.trace) {
        if (l.value("bus", "") == "NotificationExAttackPlayer") ex = l["t"];
        if (ex >= 0 && l.value("scene", "") == "Main") reload = l["t"];
    }
    ASSERT_GE(ex, 0) << "the held pull charged an EX attack";
    EXPECT_LT(reload - ex, 2.0) << "the level reloaded while the flurry ran";
}

class SoakTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SoakTest, ManyBoutsCutShortAtRandomEndCleanly) {
    constexpr double kSeconds = 60;
    HeadlessRun run(std::to_string(GetParam()));
    ASSERT_TRUE(run.Sim(Schedule(GetParam(), kSeconds), static_cast<int>(GetParam()), kSeconds));

    int bouts = 0, exAttacks = 0, cutFlurries = 0;
    double lastEx = -100;
    for (const auto& l : run.trace) {
        if (l.value("scene", "") == "Main") {
            ++bouts;
            cutFlurries += l["t"].get<double>() - lastEx < 2.0;
        }
        if (l.value("bus", "") == "NotificationExAttackPlayer") {
            ++exAttacks;
            lastEx = l["t"].get<double>();
        }
    }
    // what the schedule is for: enough bouts, EX attacks and flurries cut short by a reload
    EXPECT_GE(bouts, 8);
    EXPECT_GE(exAttacks, 4);
    EXPECT_GE(cutFlurries, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
