/*
 * Checks how a list of command-line words, without the program name, becomes an AppOptions or a
 * UsageError, calling ParseCommandLine directly with no process started. Parse unwraps the
 * accepted result for the tests of modes, ranges and option order, while the tests that expect a
 * refusal look into the variant themselves. One test ties UsageText to the parser by feeding back
 * the options found in the help texts. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/AppOptions.h"

using namespace tavrik;

namespace {

// A refusal shows up twice: ADD_FAILURE prints the parser's message and carries on, then std::get
// throws because the variant holds the other type, which ends the calling test.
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
    // level, seed, seconds and snapshots are read through a dereference, so read them only after
    // arguments that set them, as here.
    EXPECT_EQ(*o.level, 3);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scriptFile, "s.jsonl");
    EXPECT_EQ(o.traceFile, "-");
    EXPECT_TRUE(o.untilResult);
    EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
    // Repeated --set options pile up in the order given, XLimit at 0 and CameraFreeze at 1. The
    // ASSERT ends the test before sets[1] could be read past the end of a shorter list.
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1], (std::pair<std::string, std::string>{"CameraFreeze", "true"}));
    EXPECT_DOUBLE_EQ(*o.snapshots, 0.5);
}

TEST(AppOptionsTest, ModesAndRanges) {
    // An empty command line is a valid one and plays the game.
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
    // A single number is both ends of the range, so "4" means 4 to 4.
    AppOptions one = Parse({"levels", "4"});
    EXPECT_EQ(one.rangeFirst, 4);
    EXPECT_EQ(one.rangeLast, 4);
    // the last level the game plays
    EXPECT_EQ(Parse({"levels", "99999-100000"}).rangeLast, 100000);
    // --level and the range of levels share the upper bound 100000; 100001 is refused in
    // BadArgumentsNameTheArgument.
    EXPECT_EQ(*Parse({"sim", "--level", "100000"}).level, 100000);
}

TEST(AppOptionsTest, LevelsTakesItsRangeAmongTheOptionsInAnyOrder) {
    // The range stands first, after a plain flag, and after an option with a value. In the last
    // row the parser has to give 4 to --seed and still take 2-3 as the range.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"levels", "2-3", "--json", "--seed", "4"},
             {"levels", "--json", "2-3", "--seed", "4"},
             {"levels", "--json", "--seed", "4", "2-3"},
         }) {
        AppOptions o = Parse(args);
        EXPECT_EQ(o.mode, AppOptions::Mode::Levels);
        EXPECT_EQ(o.rangeFirst, 2);
        EXPECT_EQ(o.rangeLast, 3);
        EXPECT_TRUE(o.json);
        EXPECT_EQ(*o.seed, 4u);
    }
    // Without a range, levels covers 1 to 100.
    AppOptions all = Parse({"levels", "--json"});
    EXPECT_EQ(all.rangeFirst, 1);
    EXPECT_EQ(all.rangeLast, 100);
}

TEST(AppOptionsTest, HelpAfterASubcommandIsThatSubcommandsHelp) {
    EXPECT_EQ(Parse({"--help"}).helpFor, AppOptions::Mode::Play);
    for (auto [name, mode] :
         {std::pair{"sim", AppOptions::Mode::Sim}, std::pair{"levels", AppOptions::Mode::Levels}}) {
        // --help comes last, after a complete option, and still wins: mode turns to Help and the
        // subcommand moves to helpFor.
        AppOptions o = Parse({name, "--seed", "1", "--help"});
        EXPECT_EQ(o.mode, AppOptions::Mode::Help) << name;
        EXPECT_EQ(o.helpFor, mode) << name;
    }
}

// Every option a help text names is one its command takes, so the help never promises more
// than the parser keeps.
TEST(AppOptionsTest, EachHelpNamesOptionsItsCommandTakes) {
    struct Case {
        std::vector<std::string> command;
        AppOptions::Mode help;
    };
    // Values for options that refuse a plain "1", which is what the others are given below. A new
    // option with a restricted value needs an entry here, or this test fails on it.
    const std::map<std::string, std::string> sample = {
        {"--until", "result"}, {"--set", "XLimit=3"}, {"--screenshot", "shot.png"},
        {"--fail", "hang"},    {"--debug", "Coin=5"}, {"--language", "ja"},
        {"--size", "540x960"}};
    for (const Case& c : std::vector<Case>{
             {{}, AppOptions::Mode::Play},
             {{"sim"}, AppOptions::Mode::Sim},
             {{"levels"}, AppOptions::Mode::Levels},
             {{"remote-config", "serve", "f.json"}, AppOptions::Mode::RemoteConfigServe},
             {{"remote-config", "check", "f.json"}, AppOptions::Mode::RemoteConfigCheck},
             {{"analytics"}, AppOptions::Mode::Analytics},
             {{"reminders"}, AppOptions::Mode::Reminders}}) {
        const std::string text = UsageText(c.help);
        std::set<std::string> named;
        // A name ends at the first character that is not a small letter or a dash, so "--seed N"
        // yields "--seed". The iterators below keep references to both text and option, so both
        // have to be named objects that outlive the loop.
        const std::regex option("--[a-z][a-z-]*");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
             it != std::sregex_iterator(); ++it)
            named.insert(it->str());
        // With no names found, the loop below would pass without checking anything.
        EXPECT_FALSE(named.empty());
        for (const std::string& name : named) {
            if (name == "--help" || name == "--version") continue;
            std::vector<std::string> args = c.command;
            args.push_back(name);
            auto r = ParseCommandLine(args);
            // The parser itself tells whether an option takes a value: the name is tried alone
            // first, and only a refusal ending in "needs a value" leads to a second try. So
            // {"--seed"} is refused and {"--seed", "1"} is then judged. e points into r and must
            // not be used once r is assigned again.
            if (auto* e = std::get_if<UsageError>(&r); e && e->message.ends_with("needs a value")) {
                args.push_back(sample.contains(name) ? sample.at(name) : "1");
                r = ParseCommandLine(args);
            }
            // The streamed text is evaluated only when the expectation fails, so
            // std::get<UsageError> does not throw for an accepted option.
            EXPECT_TRUE(std::holds_alternative<AppOptions>(r))
                << UsageText(c.help) << "names " << name << ": " << std::get<UsageError>(r).message;
        }
    }
}

TEST(AppOptionsTest, BadArgumentsNameTheArgument) {
    // mentions is a piece of the expected message, so the wording around it may change.
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Levels are tried just outside both ends, 0 and 100001, and at 2147483647, the largest 32-bit
    // int, which has to be refused by range as well. In "1-2 --json 3" the flag takes no value, so
    // 3 counts as a second range.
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
             {{"levels", "1-2", "--json", "3"}, "one level range"},
             {{"levels", "--seconds", "3"}, "--seconds is not an option of tavrik levels"},
             {{"sim", "--json"}, "--json is not an option of tavrik sim"},
             {{"--trace", "-"}, "--trace is not an option of tavrik "},
             {{"bout"}, "unknown argument 'bout'"},
         }) {
        auto r = ParseCommandLine(c.args);
        // An accepted command line must end the test here, since std::get below would throw on it.
        ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << c.mentions;
        EXPECT_NE(std::get<UsageError>(r).message.find(c.mentions), std::string::npos)
            << std::get<UsageError>(r).message;
    }
}

}  // namespace
