/*
 * Finds debug options by name and checks a new value against the option's kind and limits before
 * its setter runs. Text goes through SetFromText, which is Parse and then Set, while the panel's
 * widgets call Set with a typed value. Parse writes its result and leaves the option alone; Set is
 * where the change happens. A call that fails returns false and, when `error` is not null, puts a
 * full sentence in it, often built with the help of Takes.
 */
#include "platform/devpanel/OptionList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/Text.h"

namespace devpanel {

namespace {

// %g keeps six significant digits: 0.5 stays 0.5, 1234567 becomes 1.23457e+06.
std::string Number(double v, bool whole) {
    if (whole) return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof(text), "%g", v);
    return text;
}

// Both ends belong to the range and a missing one is open. NaN fails against a limit but passes
// without any, so the Float cases test isfinite as well.
bool InRange(const PanelOption& o, double v) {
    return (!o.min || v >= *o.min) && (!o.max || v <= *o.max);
}

}  // namespace

void OptionList::Add(PanelOption option) {
    options_.push_back(std::move(option));
}

// The first match wins. The result points into options_, not at a copy.
const PanelOption* OptionList::Find(std::string_view name) const {
    for (const PanelOption& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

// In order of first appearance, which is the order of the panel's tabs within a list.
std::vector<std::string> OptionList::Categories() const {
    std::vector<std::string> out;
    for (const PanelOption& o : options_)
        if (std::find(out.begin(), out.end(), o.category) == out.end()) out.push_back(o.category);
    return out;
}

std::vector<const PanelOption*> OptionList::InCategory(std::string_view category) const {
    std::vector<const PanelOption*> out;
    for (const PanelOption& o : options_)
        if (o.category == category) out.push_back(&o);
    // Stable, so options of equal order stay as they were added: orders 2, 1, 1 give the two 1s in
    // turn, then the 2.
    std::stable_sort(out.begin(), out.end(), [](const PanelOption* a, const PanelOption* b) {
        return a->SortOrder() < b->SortOrder();
    });
    return out;
}

// Worded to follow "takes": a Float limited to 0 and 10 gives "a number from 0 to 10".
std::string OptionList::Takes(const PanelOption& o) {
    const bool whole = o.kind == PanelOption::Kind::Int;
    switch (o.kind) {
        case PanelOption::Kind::Bool:
            return "true or false";
        case PanelOption::Kind::Int:
        case PanelOption::Kind::Float: {
            std::string what = whole ? "a whole number" : "a number";
            if (o.min && o.max)
                return what + " from " + Number(*o.min, whole) + " to " + Number(*o.max, whole);
            if (o.min) return what + " of at least " + Number(*o.min, whole);
            if (o.max) return what + " of at most " + Number(*o.max, whole);
            return what;
        }
        case PanelOption::Kind::Text:
            return "any text";
        case PanelOption::Kind::Choice: {
            std::string what = "one of:";
            for (const std::string& c : o.choices)
                what += " " + (c.empty() ? "\"\"" : c);
            return what;
        }
        case PanelOption::Kind::Command:
            return "no value (it is a command)";
    }
    return {};
}

std::string OptionList::ValueText(const PanelOption& o) {
    if (o.IsCommand() || !o.get) return {};
    const PanelValue v = o.get();
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) return Number(*d, false);
    // The string must be the last type left; another one added to PanelValue would make this
    // throw.
    return std::get<std::string>(v);
}

// Returns false so that a caller can fail and report in one return statement.
bool OptionList::Unknown(std::string_view name, std::string* error) const {
    if (!error) return false;
    *error = "no debug option is called " + std::string(name) + "; the options are";
    for (const PanelOption& o : options_)
        *error += " " + o.name;
    return false;
}

// `out` changes just on success, and its type then matches the option's kind, as Set demands.
bool OptionList::Parse(std::string_view name, std::string_view text, PanelValue& out,
                       std::string* error) const {
    const PanelOption* o = Find(name);
    if (!o) return Unknown(name, error);
    auto refuse = [&] {
        if (error) *error = o->name + " takes " + Takes(*o) + ", not \"" + std::string(text) + "\"";
        return false;
    };
    const std::string_view t = engine::text::Trim(text);
    switch (o->kind) {
        case PanelOption::Kind::Bool:
            if (engine::text::EqualsIgnoreCase(t, "true") || t == "1") {
                out = true;
            } else if (engine::text::EqualsIgnoreCase(t, "false") || t == "0") {
                out = false;
            } else {
                return refuse();
            }
            return true;
        case PanelOption::Kind::Int: {
            // Parsed wide so that 3000000000 is read and then refused by the int limits.
            // from_chars stops at the first character that does not fit, so `p` short of the end
            // turns down "12x".
            long long v = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            if (t.empty() || ec != std::errc() || p != t.data() + t.size() ||
                !InRange(*o, static_cast<double>(v)) || v < INT32_MIN || v > INT32_MAX)
                return refuse();
            out = static_cast<int>(v);
            return true;
        }
        case PanelOption::Kind::Float: {
            double v = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // from_chars also reads "inf" and "nan", which isfinite turns away.
            if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v) ||
                !InRange(*o, v))
                return refuse();
            out = v;
            return true;
        }
        case PanelOption::Kind::Text:
            // Uses `text`, not `t`: surrounding spaces are part of the value.
            out = std::string(text);
            return true;
        case PanelOption::Kind::Choice:
            for (const std::string& c : o->choices)
                if (c == t) {
                    out = c;
                    return true;
                }
            return refuse();
        case PanelOption::Kind::Command:
            if (error) *error = o->name + " is a command and takes no value";
            return false;
    }
    return false;
}

bool OptionList::Set(std::string_view name, const PanelValue& value, std::string* error) const {
    const PanelOption* o = Find(name);
    if (!o) return Unknown(name, error);
    auto refuse = [&](const std::string& shown) {
        if (error) *error = o->name + " takes " + Takes(*o) + ", not " + shown;
        return false;
    };
    // What the setter gets: an int for Int and a double for Float, whichever number came in. A
    // Float given the int 3 receives 3.0.
    PanelValue typed = value;
    switch (o->kind) {
        case PanelOption::Kind::Bool:
            if (!std::holds_alternative<bool>(value)) return refuse("a value of another kind");
            break;
        case PanelOption::Kind::Int: {
            double v = 0;
            // A double passes when it has no fraction: 3.0 becomes 3, 2.5 is refused.
            if (auto* i = std::get_if<int>(&value))
                v = *i;
            else if (auto* d = std::get_if<double>(&value); d && std::trunc(*d) == *d)
                v = *d;
            else
                return refuse("a value of another kind");
            if (!InRange(*o, v) || v < INT32_MIN || v > INT32_MAX) return refuse(Number(v, true));
            typed = static_cast<int>(v);
            break;
        }
        case PanelOption::Kind::Float: {
            double v = 0;
            if (auto* i = std::get_if<int>(&value))
                v = *i;
            else if (auto* d = std::get_if<double>(&value))
                v = *d;
            else
                return refuse("a value of another kind");
            if (!std::isfinite(v) || !InRange(*o, v)) return refuse(Number(v, false));
            typed = v;
            break;
        }
        case PanelOption::Kind::Text:
            if (!std::holds_alternative<std::string>(value))
                return refuse("a value of another kind");
            break;
        case PanelOption::Kind::Choice: {
            auto* s = std::get_if<std::string>(&value);
            if (!s || std::find(o->choices.begin(), o->choices.end(), *s) == o->choices.end())
                return refuse(s ? "\"" + *s + "\"" : "a value of another kind");
            break;
        }
        case PanelOption::Kind::Command:
            if (error) *error = o->name + " is a command and takes no value";
            return false;
    }
    // Tested last, so a bad value is reported as such even for a read-only option.
    if (!o->set) {
        if (error) *error = o->name + " cannot be changed";
        return false;
    }
    o->set(typed);
    return true;
}

bool OptionList::SetFromText(std::string_view name, std::string_view text,
                             std::string* error) const {
    PanelValue v;
    // && keeps Set from running on a value Parse refused. Set repeats the range check, as it also
    // serves callers that skip Parse.
    return Parse(name, text, v, error) && Set(name, v, error);
}

bool OptionList::Run(std::string_view name, std::string* error) const {
    const PanelOption* o = Find(name);
    if (!o) return Unknown(name, error);
    if (!o->IsCommand()) {
        if (error) *error = o->name + " is not a command; it takes " + Takes(*o);
        return false;
    }
    // A command without a function succeeds and does nothing.
    if (o->run) o->run();
    return true;
}

}  // namespace devpanel
