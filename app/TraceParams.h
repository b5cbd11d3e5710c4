#pragma once

#include <any>
#include <functional>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace tavrik {

// How bus arguments read in the trace and how script arguments become bus arguments: numbers,
// bools and strings as themselves, vectors as [x, y, z], enumerations by member name, scene
// objects by their object's name, nothing as null.
class TraceParams {
public:
    using ToJson = std::function<nlohmann::ordered_json(const std::any&)>;

    static nlohmann::ordered_json Format(const std::any& value);
    static void Register(std::type_index type, ToJson fn);

    template <class T>
    static void Register(std::function<nlohmann::ordered_json(const T&)> fn) {
        Register(std::type_index(typeid(T)),
                 [fn](const std::any& a) { return fn(*std::any_cast<T>(&a)); });
    }
};

}  // namespace tavrik
