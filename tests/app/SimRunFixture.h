#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Tests that run the real simulator: each test gets a folder of its own (named by the test and
// the process, so two checkouts testing at once never clear each other's), `tavrik sim` runs
// on the data dir in it, and the trace is read back line by line.
class SimRunFixture : public ::testing::Test {
protected:
    using json = nlohmann::json;

    explicit SimRunFixture(std::string kind) : kind_(std::move(kind)) {}

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tavrik-" + kind_ + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // `tavrik sim` on the test's data dir with `script` and the other arguments, expected to
    // exit 0; the lines of its trace.
    std::vector<json> RunSim(const std::string& script, const std::string& args) {
        const std::filesystem::path scriptFile = dir / "script.jsonl",
                                    traceFile = dir / "trace.jsonl";
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string(TAVRIK_EXE) + " sim --data-dir " +
                                (dir / "data").string() + " --script " + scriptFile.string() +
                                " --trace " + traceFile.string() + " " + args + " 2>/dev/null";
        EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << cmd;
        std::vector<json> trace;
        std::ifstream t(traceFile);
        for (std::string line; std::getline(t, line);)
            trace.push_back(json::parse(line));
        return trace;
    }

    // The saved data the end line reports.
    static const json& Data(const std::vector<json>& trace) {
        return trace.back().at("end").at("data");
    }
    // Lines with that member (and, when given, that value of it).
    static std::vector<json> Lines(const std::vector<json>& trace, const char* key,
                                   const json& value = nullptr) {
        std::vector<json> out;
        for (const auto& l : trace)
            if (l.contains(key) && (value.is_null() || l[key] == value)) out.push_back(l);
        return out;
    }

    std::filesystem::path dir;

private:
    std::string kind_;
};
