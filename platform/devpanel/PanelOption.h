#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace devpanel {

// A value an option holds.
using PanelValue = std::variant<bool, int, double, std::string>;

// One member of an options object as the panel lists it: a property (switch, whole number,
// decimal, text, or a text from a fixed list of choices) or a command (a button). Properties
// read and write through `get` and `set`; numbers may carry a range that every write keeps to.
struct PanelOption {
    enum class Kind { Bool, Int, Float, Text, Choice, Command };

    std::string name;      // the member's name: how the command line names it
    std::string category;  // the page it is listed on
    std::string label;     // what the panel shows; the name when empty
    // Where it stands on its page; members without one take the panel's default, 0. Ties keep
    // the order the members were added in.
    std::optional<int> sort;
    Kind kind = Kind::Bool;
    std::optional<double> min, max;    // Int and Float: the range of values it takes
    std::vector<std::string> choices;  // Choice: every text it takes
    std::function<PanelValue()> get;
    std::function<void(const PanelValue&)> set;
    std::function<void()> run;  // Command

    bool IsCommand() const { return kind == Kind::Command; }
    const std::string& Shown() const { return label.empty() ? name : label; }
    int SortOrder() const { return sort.value_or(0); }
};

}  // namespace devpanel
