/*
 * Checks how OptionList orders its options, reads values for them and words its refusals. The
 * fixture registers options whose setters write into its own fields, so a test can see both the
 * answer of a call and whether anything was really written. Text goes through SetFromText, typed
 * values through Set and commands through Run. A refused call returns false, fills the error if
 * one is asked for and leaves the field as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devpanel/OptionList.h"

using devpanel::OptionList;
using devpanel::PanelOption;
using devpanel::PanelValue;
using Kind = PanelOption::Kind;

namespace {

// A small options object: a switch, a level from 1 to 500, a decimal from 0 to 1, a text, a
// letter choice and a command, each writing into the fixture's fields.
class OptionListTest : public ::testing::Test {
protected:
    // The order of the Add calls matters: it decides the order of the pages and of the names in
    // the unknown-option message. The callbacks capture the fixture, so the options must not be
    // used after it is gone.
    void SetUp() override {
        // std::get throws when the value holds another type, so the setters rely on the list to
        // pass exactly the type of the option's kind.
        Add(
            "Flag", "General", Kind::Bool, 2,
            [this](const PanelValue& v) { flag = std::get<bool>(v); },
            [this] { return PanelValue(flag); });
        // The local variable hides the field of the same name, which is why the callbacks say
        // this->level.
        PanelOption level = Make(
            "Level", "General", Kind::Int, 1019,
            [this](const PanelValue& v) { this->level = std::get<int>(v); },
            [this] { return PanelValue(this->level); });
        // Both limits belong to the range: 1 and 500 are accepted, 0 and 501 are not.
        level.min = 1;
        level.max = 500;
        list.Add(level);
        PanelOption speed = Make(
            "Speed", "General", Kind::Float, std::nullopt,
            [this](const PanelValue& v) { this->speed = std::get<double>(v); },
            [this] { return PanelValue(this->speed); });
        speed.min = 0;
        speed.max = 1;
        list.Add(speed);
        Add(
            "Note", "Remote", Kind::Text, 1,
            [this](const PanelValue& v) { note = std::get<std::string>(v); },
            [this] { return PanelValue(note); });
        PanelOption letter = Make(
            "Letter", "General", Kind::Choice, 1011,
            [this](const PanelValue& v) { this->letter = std::get<std::string>(v); },
            [this] { return PanelValue(this->letter); });
        letter.choices = {"", "A", "B"};
        list.Add(letter);
        // A command has neither setter nor getter, only run, so the list must not try to read or
        // write it like the others.
        PanelOption reset = Make("Reset", "General", Kind::Command, 1, nullptr, nullptr);
        reset.run = [this] { ++resets; };
        list.Add(reset);
    }

    // Fills in what the kinds have in common. Limits, choices and the command's action are left to
    // the caller, who sets them before handing the option to the list.
    static PanelOption Make(std::string name, std::string category, Kind kind,
                            std::optional<int> sort, std::function<void(const PanelValue&)> set,
                            std::function<PanelValue()> get) {
        PanelOption o;
        o.name = std::move(name);
        o.category = std::move(category);
        o.kind = kind;
        o.sort = sort;
        o.set = std::move(set);
        o.get = std::move(get);
        return o;
    }
    void Add(std::string name, std::string category, Kind kind, std::optional<int> sort,
             std::function<void(const PanelValue&)> set, std::function<PanelValue()> get) {
        list.Add(
            Make(std::move(name), std::move(category), kind, sort, std::move(set), std::move(get)));
    }

    OptionList list;
    bool flag = false;
    // Starts inside the option's range, so a refused value can be told by the field still being 1.
    int level = 1;
    double speed = 0.5;
    std::string note;
    std::string letter;
    int resets = 0;
};

TEST_F(OptionListTest, PagesFollowTheFirstMemberAndMembersSortWithTiesInTheOrderAdded) {
    // Flag, added first, opens General; Remote follows with Note, whose sort number has no effect
    // on the other page.
    EXPECT_EQ(list.Categories(), (std::vector<std::string>{"General", "Remote"}));
    std::vector<std::string> names;
    for (const PanelOption* o : list.InCategory("General"))
        names.push_back(o->name);
    // Speed has no sort order and takes the default, 0; Reset's 1 ties nothing
    EXPECT_EQ(names, (std::vector<std::string>{"Speed", "Reset", "Flag", "Letter", "Level"}));
}

TEST_F(OptionListTest, TextIsReadByTheOptionsKindAndRange) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        std::string value;  // as ValueText shows it afterwards
    };
    // The cases share one list and run in order, so a refused text must show the value the last
    // accepted one left: "yes" keeps the true from "TRUE", and "501" the 1 before it. The
    // eleven-digit number does not fit a 32-bit int. "nan" is neither below 0 nor above 1, so
    // checking for those two alone would let it through.
    const std::vector<Case> cases = {
        {"Flag", "true", true, "true"},
        {"Flag", "0", true, "false"},
        {"Flag", "TRUE", true, "true"},
        {"Flag", "yes", false, "true"},
        {"Level", "500", true, "500"},
        {"Level", "1", true, "1"},
        {"Level", "501", false, "1"},
        {"Level", "0", false, "1"},
        {"Level", "2.5", false, "1"},
        {"Level", "99999999999", false, "1"},
        {"Speed", "0.25", true, "0.25"},
        {"Speed", "1.5", false, "0.25"},
        {"Speed", "nan", false, "0.25"},
        {"Speed", "", false, "0.25"},
        {"Note", "any words", true, "any words"},
        {"Letter", "B", true, "B"},
        {"Letter", "", true, ""},
        {"Letter", "Z", false, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(list.SetFromText(c.name, c.text, &error), c.ok) << c.name << "=" << c.text;
        // The error text must be there exactly when the call is refused, so a success leaves it
        // empty.
        EXPECT_EQ(error.empty(), c.ok) << c.name << "=" << c.text << ": " << error;
        EXPECT_EQ(OptionList::ValueText(*list.Find(c.name)), c.value) << c.name << "=" << c.text;
    }
}

TEST_F(OptionListTest, ARefusalNamesTheOptionAndWhatItTakes) {
    std::string error;
    EXPECT_FALSE(list.SetFromText("Level", "600", &error));
    EXPECT_EQ(error, "Level takes a whole number from 1 to 500, not \"600\"");
    EXPECT_FALSE(list.Set("Speed", 2.0, &error));
    // Set was given a number, not text, so the value appears without quotes and 2.0 reads as 2.
    EXPECT_EQ(error, "Speed takes a number from 0 to 1, not 2");
    EXPECT_FALSE(list.SetFromText("Letter", "Q", &error));
    EXPECT_EQ(error, "Letter takes one of: \"\" A B, not \"Q\"");
    EXPECT_FALSE(list.SetFromText("Nope", "1", &error));
    // The names come in the order added, across both pages, and not in the sorted order of a page.
    EXPECT_EQ(error,
              "no debug option is called Nope; the options are Flag Level Speed Note Letter "
              "Reset");
}

TEST_F(OptionListTest, NothingOutsideTheRangeIsEverWritten) {
    // the panel's widgets hand over whatever they hold; Set keeps the range
    for (PanelValue v : {PanelValue(0), PanelValue(501), PanelValue(7.5),
                         PanelValue(std::string("3")), PanelValue(true)})
        EXPECT_FALSE(list.Set("Level", v, nullptr));
    // The text "3" and true are refused as well: unlike SetFromText, Set does not parse text, nor
    // does it take a switch for the number 1.
    EXPECT_EQ(level, 1);
    // The setter reads an int, so the decimal 7.0 has to be converted before it is called.
    EXPECT_TRUE(list.Set("Level", 7.0, nullptr));  // a whole decimal is a whole number
    EXPECT_EQ(level, 7);
    EXPECT_FALSE(list.Set("Speed", -0.01, nullptr));
    EXPECT_DOUBLE_EQ(speed, 0.5);
}

TEST_F(OptionListTest, CommandsRunAndTakeNoValue) {
    std::string error;
    EXPECT_TRUE(list.Run("Reset", &error));
    EXPECT_EQ(resets, 1);
    // Must be refused before the setter is reached, since calling an empty std::function throws.
    EXPECT_FALSE(list.SetFromText("Reset", "1", &error));
    EXPECT_EQ(error, "Reset is a command and takes no value");
    EXPECT_FALSE(list.Run("Flag", &error));
    EXPECT_EQ(error, "Flag is not a command; it takes true or false");
    // Still 1: neither the refused value nor the refused run set the command off.
    EXPECT_EQ(resets, 1);
}

}  // namespace
