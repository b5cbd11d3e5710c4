#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/SimRunFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The skin shop driven by script through the real simulator, read back from the trace; two
// runs on one data dir are two starts of the game.
class SimSkinShopTest : public SimRunFixture {
protected:
    SimSkinShopTest() : SimRunFixture("simshop") {}

    std::vector<json> Sim(const std::string& script, const std::string& extra = "") {
        return RunSim(script, "--seed 1 --seconds 2 " + extra);
    }
    static std::vector<json> Shop(const std::vector<json>& trace, const std::string& action) {
        return Lines(trace, "shop", action);
    }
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
