#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The skin shop driven by script through the real simulator, read back from the trace; two
// runs on one data dir are two starts of the game.
class SimSkinShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-simshop-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<json> Sim(const std::string& script, const std::string& extra = "") {
        const fs::path scriptFile = dir / "script.jsonl", traceFile = dir / "trace.jsonl";
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string(TAVRIK_EXE) + " sim --seed 1 --data-dir " +
                                (dir / "data").string() + " --script " + scriptFile.string() +
                                " --trace " + traceFile.string() + " --seconds 2 " + extra +
                                " 2>/dev/null";
        EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
        std::vector<json> trace;
        std::ifstream t(traceFile);
        for (std::string line; std::getline(t, line);)
            trace.push_back(json::parse(line));
        return trace;
    }
    static std::vector<json> Shop(const std::vector<json>& trace, const std::string& action) {
        std::vector<json> out;
        for (const auto& l : trace)
            if (l.contains("shop") && l["shop"] == action) out.push_back(l);
        return out;
    }
    static const json& Data(const std::vector<json>& trace) {
        return trace.back().at("end").at("data");
    }
    fs::path dir;
};

TEST_F(SimSkinShopTest, BoughtAtThePagesPriceSelectedAndKeptForTheNextStart) {
    const auto first = Sim(R"({"t":0.3,"press":"SkinButton"})"
                           "\n"
                           R"({"t":0.6,"press":"OnClickUnlockButton"})"
                           "\n"
                           R"({"t":0.7,"press":"OnClickUnlockButton"})"
                           "\n",
                           "--debug Coin=2300");
    ASSERT_EQ(Shop(first, "buy").size(), 2u);
    // the next start: two of the page's six are owned, so the price is the third
    const auto second = Sim(R"({"t":0.3,"press":"SkinButton"})"
                            "\n"
                            R"({"t":0.6,"press":"OnClickUnlockButton"})"
                            "\n");
    const auto buys = Shop(second, "buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0]["price"], 1000);
    EXPECT_EQ(buys[0]["owned"], 2);
    EXPECT_EQ(Data(second)["Coin"], 50);
    const std::string bought = buys[0]["id"];
    EXPECT_NE(Data(second)["HaveSkin"].get<std::string>().find(bought), std::string::npos);

    const auto third = Sim(R"({"t":0.3,"press":"SkinButton"})"
                           "\n"
                           R"({"t":0.6,"press":")" +
                           bought + R"("})" + "\n");
    ASSERT_EQ(Shop(third, "select").size(), 1u);
    EXPECT_EQ(Data(third)["SelectSkin"], bought);
    // too few coins now: the buy button is greyed, a press buys nothing
    const auto fourth = Sim(R"({"t":0.3,"press":"SkinButton"})"
                            "\n"
                            R"({"t":0.6,"press":"OnClickUnlockButton"})"
                            "\n");
    EXPECT_TRUE(Shop(fourth, "buy").empty());
    EXPECT_EQ(Data(fourth)["Coin"], 50);
}

}  // namespace
