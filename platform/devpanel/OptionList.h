#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/devpanel/PanelOption.h"

namespace devpanel {

// The members of an options object that the debug panel lists, by category, sort order and
// range, and the one way to change them: the panel and the command line (--debug NAME=VALUE)
// both go through Set, which turns away a value of the wrong kind or out of range with a
// message that names the option and what it takes. Nothing outside the range is ever written.
class OptionList {
public:
    void Add(PanelOption option);
    const PanelOption* Find(std::string_view name) const;
    const std::vector<PanelOption>& All() const { return options_; }

    // The categories, in the order their first member was added.
    std::vector<std::string> Categories() const;
    // The members of a category in panel order: by sort order, ties in the order added.
    std::vector<const PanelOption*> InCategory(std::string_view category) const;

    // What a property takes: "on or off", "a whole number from 1 to 500", "one of: , A, B".
    static std::string Takes(const PanelOption& option);
    // The current value as the command line writes it ("true", "12", "0.6", "A").
    static std::string ValueText(const PanelOption& option);

    // Reads `text` as a value of the option; false with `error` when it is not one the option
    // takes.
    bool Parse(std::string_view name, std::string_view text, PanelValue& out,
               std::string* error) const;
    // Writes `value` when the option takes it; false with `error` otherwise, and nothing
    // written. Commands take no value: Run them.
    bool Set(std::string_view name, const PanelValue& value, std::string* error) const;
    // Parse and Set.
    bool SetFromText(std::string_view name, std::string_view text, std::string* error) const;
    // Runs a command; false with `error` for a name that is not a command.
    bool Run(std::string_view name, std::string* error) const;

    // Bumped whenever the panel should read the values again (a property changed elsewhere).
    void Refresh() { ++version_; }
    unsigned Version() const { return version_; }

private:
    bool Unknown(std::string_view name, std::string* error) const;
    std::vector<PanelOption> options_;
    unsigned version_ = 0;
};

}  // namespace devpanel
