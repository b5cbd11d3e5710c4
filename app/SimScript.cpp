/*
 * Turns script text, one JSON object per line, into a list of actions sorted by time. Each line
 * passes through ParseBounded, which parses it under a nesting limit, and then ParseLine, which
 * checks the members and fills a ScriptAction. The first bad line ends the parse with a message
 * giving source and line number, so a caller gets either a whole script or an error. LoadSimScript
 * only adds reading the file.
 */
#include "app/SimScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tavrik {

namespace {

// Returns the complaint, or nullopt when the line is good. On a complaint `a` may be partly
// filled, and the caller drops it.
std::optional<std::string> ParseLine(const nlohmann::json& j, ScriptAction& a) {
    if (!j.is_object()) return "a script line is a JSON object";
    auto t = j.find("t");
    if (t == j.end() || !t->is_number()) return "missing game time \"t\" (a number of seconds)";
    a.t = t->get<double>();
    if (a.t < 0) return "\"t\" must not be negative";

    // Each contains() adds 0 or 1, so a line with both "send" and "press" counts 2 and one with
    // neither counts 0; both are refused.
    int actions = 0;
    for (const char* k : {"send", "press", "drag", "ad"})
        actions += j.contains(k);
    if (actions != 1)
        return "exactly one action is expected: \"send\", \"press\", \"drag\" or \"ad\"";

    // j.at throws for an absent key, so this is called only for the action key known to be
    // present. An empty string is refused like a wrong type.
    auto str = [&](const char* key) -> std::optional<std::string> {
        const auto& v = j.at(key);
        if (!v.is_string() || v.get<std::string>().empty()) return std::nullopt;
        return v.get<std::string>();
    };
    if (j.contains("send")) {
        a.kind = ScriptAction::Kind::Send;
        auto s = str("send");
        if (!s) return "\"send\" takes an event name";
        a.name = *s;
        // "param" is optional: without it the event gets a JSON null, which is left for the
        // event's own conversion to judge.
        a.param = j.value("param", nlohmann::json());
    } else if (j.contains("press")) {
        a.kind = ScriptAction::Kind::Press;
        auto s = str("press");
        if (!s) return "\"press\" takes a button's field name";
        a.name = *s;
    } else if (j.contains("ad")) {
        a.kind = ScriptAction::Kind::Ad;
        auto s = str("ad");
        if (!s || (*s != "watched" && *s != "closed" && *s != "failed"))
            return "\"ad\" takes \"watched\", \"closed\" or \"failed\"";
        a.name = *s;
        if (auto it = j.find("seconds"); it != j.end()) {
            if (!it->is_number() || it->get<double>() < 0)
                return "\"seconds\" must be a number of seconds >= 0";
            a.seconds = it->get<double>();
        }
    } else {
        a.kind = ScriptAction::Kind::Drag;
        auto s = str("drag");
        if (!s) return "\"drag\" takes a limb name (Head, HandL, HandR, FootL, FootR)";
        a.name = *s;
        auto to = j.find("to");
        // The order of the tests matters: the elements may be indexed only once `to` is known to
        // be an array of two.
        if (to == j.end() || !to->is_array() || to->size() != 2 || !(*to)[0].is_number() ||
            !(*to)[1].is_number())
            return "\"drag\" needs \"to\": [x, y], a world point of the play plane";
        a.toX = (*to)[0].get<float>();
        a.toY = (*to)[1].get<float>();
        // Both members are optional and share one check; the pointer names the field to fill, and
        // an absent member leaves that field's default.
        for (auto [key, out] : {std::pair{"hold", &a.hold}, std::pair{"keep", &a.keep}}) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            if (!it->is_number() || it->get<double>() < 0)
                return std::string("\"") + key + "\" must be a number of seconds >= 0";
            *out = it->get<double>();
        }
    }
    return std::nullopt;
}

// Keeps a long key from flooding the error message: 30 bytes become the first 24 and three dots,
// while 24 or fewer stay whole.
std::string ShortPrefix(const std::string& text) {
    constexpr size_t kMax = 24;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// A line parsed without building anything past the nesting limit: the parser walks the text
// without recursion, and a value nested past the limit is dropped as it is read, so nothing deep
// is ever copied, printed or freed recursively.
struct ParsedLine {
    nlohmann::json value;
    bool tooDeep = false;
    std::string deepKey;  // the line's member holding the deep value, if it is one
};

// The parser calls `limit` as it reads. The line's own object opens at depth 0 and its members'
// keys come at depth 1, so `key` holds the member being read when something nested in it goes too
// deep.
ParsedLine ParseBounded(const std::string& line) {
    ParsedLine out;
    std::string key;
    auto limit = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::key && depth == 1 && parsed.is_string())
            key = ShortPrefix(parsed.get_ref<const std::string&>());
        if ((event == Event::object_start || event == Event::array_start) &&
            depth > kScriptNestingLimit) {
            // Later values may go too deep as well; only the first one's key is kept for the
            // message.
            if (!out.tooDeep) out.deepKey = key;
            out.tooDeep = true;
            return false;
        }
        return true;
    };
    // The last argument turns exceptions off: a syntax error gives a discarded value instead.
    out.value = nlohmann::json::parse(line, limit, false);
    return out;
}

}  // namespace

std::variant<SimScript, ScriptError> ParseSimScript(const std::string& text,
                                                    const std::string& sourceName) {
    SimScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted before they are skipped, so the number in messages and in the
        // action matches the file.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = sourceName + ":" + std::to_string(number) + ": ";
        ParsedLine parsed = ParseBounded(line);
        // Depth is tested before validity, because the value has had its deep part dropped and
        // would no longer show the real cause.
        if (parsed.tooDeep)
            return ScriptError{
                where +
                (parsed.deepKey.empty() ? std::string("the line") : "\"" + parsed.deepKey + "\"") +
                " nests deeper than " + std::to_string(kScriptNestingLimit) + " levels"};
        nlohmann::json& j = parsed.value;
        if (j.is_discarded()) return ScriptError{where + "not valid JSON"};
        ScriptAction a;
        a.line = number;
        if (auto err = ParseLine(j, a)) return ScriptError{where + *err};
        script.actions.push_back(std::move(a));
    }
    // Playback stops at the first action not yet due, so the list must be in time order. The
    // stable sort keeps file order for equal times: lines with t 2, 1, 2 play as second, first,
    // third.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.t < y.t; });
    return script;
}

std::variant<SimScript, ScriptError> LoadSimScript(const std::string& file) {
    std::ifstream in(file);
    if (!in) return ScriptError{file + ": cannot read the script file"};
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseSimScript(ss.str(), file);
}

}  // namespace tavrik
