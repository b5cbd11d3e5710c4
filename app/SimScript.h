#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavrik {

// One line of a simulator script: at game time `t`, one action.
struct ScriptAction {
    enum class Kind { Send, Press, Drag, Ad };
    Kind kind = Kind::Send;
    double t = 0;
    int line = 0;
    std::string name;        // event name, button field name, limb name, or ad outcome
    nlohmann::json param;    // send: optional argument (null when absent)
    float toX = 0, toY = 0;  // drag: the world point of the play plane the finger moves to
    double hold = 0.0;       // drag: seconds to move there
    double keep = 0.0;       // drag: seconds to stay there before the release
    double seconds = 0.0;    // ad: seconds of real time an ad lasts before it is answered
};

// How deep arrays and objects may nest in a script value ("param": [1] is one level).
inline constexpr int kScriptNestingLimit = 16;

struct SimScript {
    std::vector<ScriptAction> actions;  // in time order (stable for equal times)
};

struct ScriptError {
    std::string message;  // "<file>:<line>: <what is wrong>"
};

// Script files are JSON lines; blank lines are skipped. A line whose values nest deeper than
// kScriptNestingLimit is an error.
std::variant<SimScript, ScriptError> LoadSimScript(const std::string& file);
std::variant<SimScript, ScriptError> ParseSimScript(const std::string& text,
                                                    const std::string& sourceName);

}  // namespace tavrik
