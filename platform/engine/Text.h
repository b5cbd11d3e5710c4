#pragma once

#include <string>
#include <string_view>

namespace engine {

// Small text helpers for reading settings, content and markup. They work on ASCII and never
// consult the process locale, so a number or a keyword reads the same on every machine.
namespace text {

// Space, tab, newline, carriage return, vertical tab or form feed.
bool IsSpace(char c);
// `s` without its leading and trailing white space.
std::string_view Trim(std::string_view s);
// `s` with A-Z turned to a-z.
std::string ToLower(std::string_view s);
// The same text when A-Z and a-z count alike.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace text

}  // namespace engine
