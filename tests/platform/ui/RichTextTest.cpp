/*
 * Feeds short markup strings to the rich text parser and compares the runs it returns with lists
 * built by hand. The builders start from a default run and set just what a case needs, so the
 * remaining fields are expected at their defaults. Describe flattens a list to one string, which
 * makes failures readable and lets some tests write the expectation as text. The last test goes
 * through a label, where parsing can be switched off.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"

using engine::Color;
using ui::RichText;
using TextRunT = ui::RichText::Run;
using Runs = std::vector<TextRunT>;

namespace {

TextRunT TextRun(std::string text) {
    TextRunT r;
    r.text = std::move(text);
    return r;
}
TextRunT Colored(std::string text, Color c) {
    TextRunT r = TextRun(std::move(text));
    r.hasColor = true;
    r.color = c;
    return r;
}
TextRunT SpriteRun(int index) {
    TextRunT r;
    r.kind = TextRunT::Kind::Sprite;
    r.sprite = index;
    return r;
}

// The string loses detail: colours are rounded to 0..255, size is cut to an int and default values
// print nothing. Different lists can therefore read alike, so equal descriptions alone don't prove
// equal runs.
std::string Describe(const Runs& runs) {
    std::string out;
    for (const TextRunT& r : runs) {
        out += "[";
        out += r.kind == TextRunT::Kind::Sprite ? "sprite " + std::to_string(r.sprite) : r.text;
        // Adding 0.5 before the cast rounds to the nearest step, so an alpha of 128 / 255 prints
        // as 128 even if the float product lands just below it.
        if (r.hasColor)
            out += " #" + std::to_string(int(r.color.r * 255 + 0.5f)) + "," +
                   std::to_string(int(r.color.g * 255 + 0.5f)) + "," +
                   std::to_string(int(r.color.b * 255 + 0.5f)) + "," +
                   std::to_string(int(r.color.a * 255 + 0.5f));
        if (r.tint) out += " tint";
        if (r.bold) out += " b";
        if (r.italic) out += " i";
        if (r.size > 0) out += " size " + std::to_string(int(r.size));
        if (r.sizeScale != 1) out += " scale " + std::to_string(r.sizeScale);
        out += "]";
    }
    return out;
}

TEST(RichTextTest, ParsesTagsIntoRuns) {
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* text;
        Runs runs;
    } cases[] = {
        {"", {}},
        {"Level 3", {TextRun("Level 3")}},
        {"<sprite=40>", {SpriteRun(40)}},
        {"<sprite=40><sprite=42>", {SpriteRun(40), SpriteRun(42)}},
        {"<sprite=20> <sprite=1><sprite=2>",
         {SpriteRun(20), TextRun(" "), SpriteRun(1), SpriteRun(2)}},
        {"<SPRITE index=7>", {SpriteRun(7)}},
        {"<sprite=0 name=\"digits\">", {SpriteRun(0)}},
        {"x<color=#ff0000>red</color>y", {TextRun("x"), Colored("red", red), TextRun("y")}},
        {"<color=red>a<color=#00f>b</color>c</color>",
         {Colored("a", red), Colored("b", {0, 0, 1, 1}), Colored("c", red)}},
        {"<color=\"#FF000080\">half</color>", {Colored("half", {1, 0, 0, 128 / 255.0f})}},
        {"a</color>b", {TextRun("ab")}},  // nothing open: dropped
        {"<color=#ff0000>unclosed", {Colored("unclosed", red)}},
        {"one<br>two", {TextRun("one\ntwo")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(Describe(k.runs), Describe(RichText::Parse(k.text)));
        // The exact comparison catches what the description hides, such as a colour that is off by
        // less than half a step.
        EXPECT_EQ(k.runs, RichText::Parse(k.text));
    }
}

TEST(RichTextTest, SpritesAreWhiteUnlessColouredOrTinted) {
    auto runs =
        RichText::Parse("<color=#00ff00><sprite=1><sprite=2 tint=1><sprite=3 color=#ff0000>");
    // Must be an ASSERT: the indexing below would run past the end of a shorter list.
    ASSERT_EQ(3u, runs.size());
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_TRUE(runs[1].tint);
    EXPECT_EQ(Color(0, 1, 0, 1), runs[1].color);  // the open text colour
    EXPECT_EQ(Color(1, 0, 0, 1), runs[2].color);
}

TEST(RichTextTest, StylesNestAndClose) {
    // In "[b b]" the first b is the text and the second the bold mark. Closing the italic inside
    // the bold leaves "d" bold, and 50% arrives as a scale of 0.5 while a plain 20 sets the size.
    EXPECT_EQ("[a][b b][c b i][d b][e size 20][f scale 0.500000][g]",
              Describe(RichText::Parse("a<b>b<i>c</i>d</b><size=20>e</size><size=50%>f</size>g")));
}

TEST(RichTextTest, MalformedTagsShowAsWritten) {
    const char* cases[] = {
        "<sprite=abc>",
        "<sprite=-1>",
        "<sprite=99999999999>",
        "<sprite>",
        "<sprite=1 color=#zz0000>",
        "<color=#12345>",
        "<color=nope>",
        "<color>",
        "<size=0>",
        "<size=abc%>",
        "<unknown>",
        "a < b > c",
        "<sprite=1",
        "5 <3",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Describe({TextRun(text)}), Describe(RichText::Parse(text)));
    }
    // A stray "<" before a real tag stays, the tag still counts.
    EXPECT_EQ((Runs{TextRun("<"), SpriteRun(3)}), RichText::Parse("<<sprite=3>"));
}

TEST(RichTextTest, StripTagsLeavesTheText) {
    EXPECT_EQ("+50 coins", RichText::StripTags("<color=yellow>+50</color> <sprite=4>coins"));
}

TEST(RichTextTest, LabelParsesOnlyWhenRich) {
    ui::Label label;
    label.SetText("<sprite=40>");
    EXPECT_EQ((Runs{SpriteRun(40)}), label.Runs());
    // The text isn't set again, so the label has to answer from the raw string once the flag
    // changes.
    label.SetRichText(false);
    EXPECT_EQ((Runs{TextRun("<sprite=40>")}), label.Runs());
}

}  // namespace
