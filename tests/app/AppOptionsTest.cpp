#include <gtest/gtest.h>

#include "app/AppOptions.h"

using namespace tavrik;

namespace {

AppOptions Parse(std::vector<std::string> args) {
    auto r = ParseCommandLine(args);
    if (auto* e = std::get_if<UsageError>(&r)) ADD_FAILURE() << e->message;
    return std::get<AppOptions>(r);
}

TEST(AppOptionsTest, SimOptions) {
    AppOptions o = Parse({"sim",
                          "--level",
                          "3",
                          "--seed",
                          "7",
                          "--data-dir",
                          "/tmp/d",
                          "--script",
                          "s.jsonl",
                          "--trace",
                          "-",
                          "--until",
                          "result",
                          "--seconds",
                          "12.5",
                          "--set",
                          "XLimit=3",
                          "--set",
                          "CameraFreeze=true",
                          "--snapshots",
                          "0.5"});
    EXPECT_EQ(o.mode, AppOptions::Mode::Sim);
    EXPECT_EQ(*o.level, 3);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scriptFile, "s.jsonl");
    EXPECT_EQ(o.traceFile, "-");
    EXPECT_TRUE(o.untilResult);
    EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1], (std::pair<std::string, std::string>{"CameraFreeze", "true"}));
    EXPECT_DOUBLE_EQ(*o.snapshots, 0.5);
}

TEST(AppOptionsTest, ModesAndRanges) {
    EXPECT_EQ(Parse({}).mode, AppOptions::Mode::Play);
    EXPECT_EQ(Parse({"--help"}).mode, AppOptions::Mode::Help);
    EXPECT_EQ(Parse({"--version"}).mode, AppOptions::Mode::Version);
    AppOptions h = Parse({"--headless", "--demo"});
    EXPECT_EQ(h.mode, AppOptions::Mode::Headless);
    EXPECT_TRUE(h.demo);
    AppOptions l = Parse({"levels", "100-101", "--json"});
    EXPECT_EQ(l.mode, AppOptions::Mode::Levels);
    EXPECT_EQ(l.rangeFirst, 100);
    EXPECT_EQ(l.rangeLast, 101);
    EXPECT_TRUE(l.json);
    AppOptions one = Parse({"levels", "4"});
    EXPECT_EQ(one.rangeFirst, 4);
    EXPECT_EQ(one.rangeLast, 4);
    // the last level the game plays
    EXPECT_EQ(Parse({"levels", "99999-100000"}).rangeLast, 100000);
    EXPECT_EQ(*Parse({"sim", "--level", "100000"}).level, 100000);
}

TEST(AppOptionsTest, BadArgumentsNameTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    for (const Case& c : std::vector<Case>{
             {{"sim", "--level", "zero"}, "--level"},
             {{"sim", "--level", "0"}, "--level"},
             {{"sim", "--seconds"}, "--seconds needs a value"},
             {{"sim", "--seconds", "-1"}, "--seconds"},
             {{"sim", "--until", "forever"}, "--until"},
             {{"sim", "--set", "novalue"}, "--set"},
             {{"sim", "--bogus"}, "--bogus"},
             {{"levels", "5-2"}, "levels"},
             {{"sim", "--level", "2147483647"}, "(1 to 100000)"},
             {{"sim", "--level", "100001"}, "--level: '100001' is not a level number"},
             {{"levels", "2147483647"}, "levels: bad level range"},
             {{"levels", "1-100001"}, "1 <= A <= B <= 100000"},
             {{"balance", "--levels", "0-5"}, "--levels"},
             {{"sim", "--data-dir", ""}, "--data-dir: the folder name is empty"},
             {{"sim", "--script", "."}, "--script: '.' is a folder, not a script file"},
         }) {
        auto r = ParseCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << c.mentions;
        EXPECT_NE(std::get<UsageError>(r).message.find(c.mentions), std::string::npos)
            << std::get<UsageError>(r).message;
    }
}

}  // namespace
