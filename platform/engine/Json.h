#pragma once

// JSON helpers over nlohmann::json: the engine's value types as arrays, and reads that fall
// back instead of throwing.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {

using Json = nlohmann::json;

// The member `key` of an object converted to T, or `fallback` when it is missing or of
// another kind.
template <class T>
T JsonValueOr(const Json& obj, std::string_view key, T fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    try {
        return it->template get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

// Compact text of a JSON value (no whitespace), as the game stores its records.
inline std::string JsonCompact(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine

namespace nlohmann {
template <>
struct adl_serializer<engine::Vector3> {
    static void to_json(json& j, const engine::Vector3& v) { j = json::array({v.x, v.y, v.z}); }
    static void from_json(const json& j, engine::Vector3& v) {
        v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
    }
};
template <>
struct adl_serializer<engine::Vector2> {
    static void to_json(json& j, const engine::Vector2& v) { j = json::array({v.x, v.y}); }
    static void from_json(const json& j, engine::Vector2& v) {
        v = {j.at(0).get<float>(), j.at(1).get<float>()};
    }
};
template <>
struct adl_serializer<engine::Quaternion> {
    // written as Euler angles in degrees, the way designers think of them
    static void to_json(json& j, const engine::Quaternion& q) {
        engine::Vector3 e = q.EulerAngles();
        j = json::array({e.x, e.y, e.z});
    }
    static void from_json(const json& j, engine::Quaternion& q) {
        q = engine::Quaternion::Euler(j.at(0).get<float>(), j.at(1).get<float>(),
                                      j.at(2).get<float>());
    }
};
template <>
struct adl_serializer<engine::Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
    static void to_json(json& j, const engine::Color& c) { j = json::array({c.r, c.g, c.b, c.a}); }
    static void from_json(const json& j, engine::Color& c) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if (!s.empty() && s[0] == '#') s = s.substr(1);
            auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            c = {byte(0), byte(2), byte(4), s.size() >= 8 ? byte(6) : 1.0f};
            return;
        }
        c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
             j.size() > 3 ? j.at(3).get<float>() : 1.0f};
    }
};
}  // namespace nlohmann
