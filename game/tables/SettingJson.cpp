/*
 * Reads typed values out of JSON objects for the settings loaders. Member looks a value up; the
 * public readers then either return the fallback or check the kind and convert. A mismatch ends in
 * Fail, which throws with a location put together by Path, so callers pass a "where" that already
 * names the entry they are in. The list readers go through Array and convert element by element.
 */
#include "game/tables/SettingJson.h"

#include <cmath>
#include <limits>

namespace TavrikBattle {

using engine::Json;

namespace {

// Null covers a missing key, an explicit JSON null and an obj that is not an object, so "x": null
// in a file takes the fallback just as an absent x does. The pointer refers into obj and must not
// outlive it.
const Json* Member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

// Either side may be empty: "A" and "b" give "A.b", "A" and "" give "A", and "" and "b" give "b".
std::string Path(std::string_view where, std::string_view key) {
    std::string out(where);
    if (!key.empty()) {
        if (!out.empty()) out += '.';
        out += key;
    }
    return out;
}

// A number written as 2.0 is held as floating point and is refused, even though its value is
// whole.
int ToInt(const Json& v, std::string_view where, std::string_view key) {
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        // The range is tested in 64 bits before the cast, so 3000000000 is an error and does not
        // wrap to a negative int.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    } else if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    }
    SettingJson::Fail(where, key, "a whole number");
}

float ToFloat(const Json& v, std::string_view where, std::string_view key) {
    if (!v.is_number()) SettingJson::Fail(where, key, "a number");
    const double d = v.get<double>();
    // Compared as a double before narrowing, because converting a value beyond float's range is
    // undefined; 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        SettingJson::Fail(where, key, "a number");
    return static_cast<float>(d);
}

}  // namespace

// Must not return: ToInt and Color end in a call to it with no return value after it, and other
// readers use the value straight after their check.
void SettingJson::Fail(std::string_view where, std::string_view key, std::string_view expected) {
    throw std::runtime_error(Path(where, key) + ": expected " + std::string(expected));
}

void SettingJson::RequireObject(const Json& json, std::string_view where) {
    if (!json.is_object()) Fail(where, "", "an object");
}

std::string SettingJson::String(const Json& obj, std::string_view key, std::string_view where,
                                std::string fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(where, key, "a string");
    return v->get<std::string>();
}

int SettingJson::Int(const Json& obj, std::string_view key, std::string_view where, int fallback) {
    const Json* v = Member(obj, key);
    return v ? ToInt(*v, where, key) : fallback;
}

float SettingJson::Float(const Json& obj, std::string_view key, std::string_view where,
                         float fallback) {
    const Json* v = Member(obj, key);
    return v ? ToFloat(*v, where, key) : fallback;
}

bool SettingJson::Bool(const Json& obj, std::string_view key, std::string_view where,
                       bool fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(where, key, "true or false");
    return v->get<bool>();
}

engine::Vector3 SettingJson::Vector3(const Json& obj, std::string_view key, std::string_view where,
                                     engine::Vector3 fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3) Fail(where, key, "[x, y, z]");
    // The elements are read with this full path and an empty key, so a bad y is reported under the
    // vector's name, without its index.
    const std::string at = Path(where, key);
    return {ToFloat((*v)[0], at, ""), ToFloat((*v)[1], at, ""), ToFloat((*v)[2], at, "")};
}

engine::Color SettingJson::Color(const Json& obj, std::string_view key, std::string_view where,
                                 engine::Color fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        // The lengths count the '#', leaving six or eight digits, and the search starts at 1 to
        // pass over it. Short forms such as "#fff" are refused.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) Fail(where, key, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return v->get<engine::Color>();
    }
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        const std::string at = Path(where, key);
        // Alpha starts at 1, so [1, 0, 0] comes out opaque. Components are not held to 0..1: [2,
        // 0, 0] passes as it is.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v->size(); ++i)
            c[i] = ToFloat((*v)[i], at, "");
        return {c[0], c[1], c[2], c[3]};
    }
    // Strings have returned or failed above, so what arrives here is an array of the wrong length
    // or another kind of value.
    Fail(where, key, "a colour [r, g, b(, a)] or \"#rrggbb\"");
}

const Json& SettingJson::Array(const Json& obj, std::string_view key, std::string_view where) {
    // Static so that the returned reference has something lasting to refer to when the member is
    // absent. Otherwise the reference points into obj and is valid only as long as obj is.
    static const Json empty = Json::array();
    const Json* v = Member(obj, key);
    if (!v) return empty;
    if (!v->is_array()) Fail(where, key, "a list");
    return *v;
}

std::vector<int> SettingJson::IntList(const Json& obj, std::string_view key,
                                      std::string_view where) {
    std::vector<int> out;
    const std::string at = Path(where, key);
    // A null element is an error here, unlike a null member, which counts as absent. One bad
    // element throws and the whole list is lost.
    for (const Json& v : Array(obj, key, where))
        out.push_back(ToInt(v, at, ""));
    return out;
}

std::vector<float> SettingJson::FloatList(const Json& obj, std::string_view key,
                                          std::string_view where) {
    std::vector<float> out;
    const std::string at = Path(where, key);
    for (const Json& v : Array(obj, key, where))
        out.push_back(ToFloat(v, at, ""));
    return out;
}

std::vector<std::string> SettingJson::StringList(const Json& obj, std::string_view key,
                                                 std::string_view where) {
    std::vector<std::string> out;
    const std::string at = Path(where, key);
    for (const Json& v : Array(obj, key, where)) {
        if (!v.is_string()) Fail(at, "", "a list of strings");
        out.push_back(v.get<std::string>());
    }
    return out;
}

}  // namespace TavrikBattle
