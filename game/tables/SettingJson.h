#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"

namespace TavrikBattle {

// Reading of the settings assets' JSON: a member that is absent takes its fallback, a member
// of the wrong kind is an error naming it (std::runtime_error "<where>.<member>: expected
// <kind>"), so a typo in a designer file is reported where it is.
class SettingJson {
public:
    static std::string String(const engine::Json& obj, std::string_view key, std::string_view where,
                              std::string fallback = {});
    static int Int(const engine::Json& obj, std::string_view key, std::string_view where,
                   int fallback = 0);
    static float Float(const engine::Json& obj, std::string_view key, std::string_view where,
                       float fallback = 0.0f);
    static bool Bool(const engine::Json& obj, std::string_view key, std::string_view where,
                     bool fallback = false);
    static engine::Vector3 Vector3(const engine::Json& obj, std::string_view key,
                                   std::string_view where, engine::Vector3 fallback = {});
    static engine::Color Color(const engine::Json& obj, std::string_view key,
                               std::string_view where, engine::Color fallback = {});
    // The member as an array (an empty one when absent).
    static const engine::Json& Array(const engine::Json& obj, std::string_view key,
                                     std::string_view where);
    static std::vector<int> IntList(const engine::Json& obj, std::string_view key,
                                    std::string_view where);
    static std::vector<float> FloatList(const engine::Json& obj, std::string_view key,
                                        std::string_view where);
    static std::vector<std::string> StringList(const engine::Json& obj, std::string_view key,
                                               std::string_view where);
    // Throws unless `json` is an object.
    static void RequireObject(const engine::Json& json, std::string_view where);

    [[noreturn]] static void Fail(std::string_view where, std::string_view key,
                                  std::string_view expected);
};

}  // namespace TavrikBattle
