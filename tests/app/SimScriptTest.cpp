/*
 * Checks how ParseSimScript and LoadSimScript turn a script with one JSON object per line into
 * either a SimScript or a ScriptError. The accepted scripts are judged by the order and fields of
 * their actions, the refused ones by messages that open with the script's name and line number.
 * Most cases hand text straight to the parser with a made-up name, so no script file has to exist.
 */
#include <gtest/gtest.h>

#include "app/SimScript.h"

using namespace tavrik;

namespace {

TEST(SimScriptTest, ReadsActionsInTimeOrder) {
    auto r = ParseSimScript(
        "{\"t\":2,\"send\":\"NotificationDeadEnemy\"}\n"
        "\n"
        "{\"t\":0.5,\"send\":\"CommandShakeCamera\",\"param\":2.0}\n"
        "{\"t\":1.0,\"drag\":\"HandR\",\"to\":[1.5,1.2],\"hold\":0.3,\"keep\":3.2}\n"
        "{\"t\":3,\"press\":\"StartInfo\"}\n"
        "{\"t\":4,\"ad\":\"watched\"}\n",
        "s.jsonl");
    ASSERT_TRUE(std::holds_alternative<SimScript>(r)) << std::get<ScriptError>(r).message;
    const auto& a = std::get<SimScript>(r).actions;
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].name, "CommandShakeCamera");
    EXPECT_EQ(a[0].param.get<double>(), 2.0);
    EXPECT_EQ(a[1].kind, ScriptAction::Kind::Drag);
    EXPECT_FLOAT_EQ(a[1].toX, 1.5f);
    EXPECT_DOUBLE_EQ(a[1].keep, 3.2);
    EXPECT_EQ(a[2].line, 1);
    EXPECT_EQ(a[4].kind, ScriptAction::Kind::Ad);
}

TEST(SimScriptTest, MalformedLinesAreNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c : {
             Case{"{\"t\":1,\"send\":\"X\"}\nnot json\n", "s:2: not valid JSON"},
             Case{"{\"send\":\"X\"}", "s:1: missing game time"},
             Case{"{\"t\":-1,\"send\":\"X\"}", "s:1: \"t\" must not be negative"},
             Case{"{\"t\":1}", "s:1: exactly one action"},
             Case{"{\"t\":1,\"send\":\"X\",\"press\":\"Y\"}", "s:1: exactly one action"},
             Case{"{\"t\":1,\"drag\":\"HandR\"}", "s:1: \"drag\" needs \"to\""},
             Case{"{\"t\":1,\"ad\":\"maybe\"}", "s:1: \"ad\" takes"},
             Case{"[1,2]", "s:1: a script line is a JSON object"},
         }) {
        auto r = ParseSimScript(c.text, "s");
        ASSERT_TRUE(std::holds_alternative<ScriptError>(r)) << c.text;
        // rfind from position 0 can match only at the very start, so this is a prefix check and
        // the tail of the message is free to change.
        EXPECT_EQ(std::get<ScriptError>(r).message.rfind(c.message, 0), 0u)
            << std::get<ScriptError>(r).message;
    }
}

// `depth` arrays around a 1.
std::string Nested(int depth) {
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

TEST(SimScriptTest, ValuesNestAtMostToTheLimit) {
    const std::string send = "{\"t\":1,\"send\":\"CommandShakeCamera\",\"param\":";
    auto ok = ParseSimScript(send + Nested(kScriptNestingLimit) + "}", "s");
    ASSERT_TRUE(std::holds_alternative<SimScript>(ok)) << std::get<ScriptError>(ok).message;

    struct Case {
        std::string text;
        std::string message;
    };
    // The messages spell out 16 while the inputs follow kScriptNestingLimit, so changing the
    // constant means changing the text here too. The last input leaves its arrays open, and still
    // the depth is reported, not the broken JSON.
    for (const Case& c : {
             Case{send + Nested(kScriptNestingLimit + 1) + "}",
                  "s:1: \"param\" nests deeper than 16 levels"},
             // deep enough to overflow the stack of anything that walks it recursively
             Case{"\n" + send + Nested(100000) + "}", "s:2: \"param\" nests deeper than 16 levels"},
             Case{Nested(100000), "s:1: the line nests deeper than 16 levels"},
             Case{send + std::string(100000, '['), "s:1: \"param\" nests deeper than 16 levels"},
         }) {
        auto r = ParseSimScript(c.text, "s");
        ASSERT_TRUE(std::holds_alternative<ScriptError>(r)) << c.message;
        EXPECT_EQ(std::get<ScriptError>(r).message, c.message);
    }
}

TEST(SimScriptTest, UnreadableFile) {
    auto r = LoadSimScript("/nonexistent/script.jsonl");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(r));
    EXPECT_NE(std::get<ScriptError>(r).message.find("cannot read"), std::string::npos);
}

}  // namespace
