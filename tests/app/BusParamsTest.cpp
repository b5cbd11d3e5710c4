/*
 * Checks that JSON values quoted in messages are cut to their first 40 bytes followed by three
 * dots, both in ShortJsonText and in the error from BusParams::FromJson.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/BusParams.h"

using namespace tavrik;

namespace {

TEST(BusParamsTest, MessagesQuoteOnlyTheStartOfAValue) {
    nlohmann::json bigArray = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i)
        bigArray.push_back(i);
    struct Case {
        nlohmann::json value;
        std::string text;
    };
    // The first value is shorter than the limit and stays whole. In the last, the opening quote
    // takes one place, which leaves 39 for the z's.
    for (const Case& c : {
             Case{nlohmann::json::parse(R"({"a":[1,2],"b":"x"})"), R"({"a":[1,2],"b":"x"})"},
             Case{bigArray, "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,1..."},
             Case{std::string(5000, 'z'), "\"" + std::string(39, 'z') + "..."},
         })
        EXPECT_EQ(ShortJsonText(c.value), c.text);
    // cut inside a two-byte character
    std::string accents;
    for (int i = 0; i < 50; ++i)
        accents += "\xc3\xa9";
    // 40 bytes and three dots make 43. After the opening quote 39 bytes are left, which end half
    // way through the 20th character.
    EXPECT_EQ(ShortJsonText(accents).size(), 43u);

    std::any out;
    std::string error;
    EXPECT_FALSE(
        BusParams::FromJson(GameLib::GameEventType::CommandShakeCamera, bigArray, out, &error));
    EXPECT_EQ(error,
              "argument [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,1... does not fit "
              "CommandShakeCamera");
}

}  // namespace
