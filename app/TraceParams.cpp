/*
 * Converts type-erased values to JSON through a table from the exact C++ type to a converter
 * function. Format looks the type up and calls its converter, and Register adds to the same table,
 * so a type registered at run time is treated just like the built-in ones. A type without an entry
 * still gives a readable placeholder rather than an error.
 */
#include "app/TraceParams.h"

#include <map>
#include <string>

#include "game/fighters/JointAnchor.h"
#include "game/fighters/JointAnchorPoint.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/sdk/HapticTypes.h"

namespace tavrik {

namespace {
// The table is built on the first call, not at program start, so Register can be used from another
// file's static initialiser without depending on the order of initialisation.
std::map<std::type_index, TraceParams::ToJson>& Table() {
    static std::map<std::type_index, TraceParams::ToJson> table = [] {
        std::map<std::type_index, TraceParams::ToJson> t;
        t[typeid(float)] = [](const std::any& a) {
            return nlohmann::ordered_json(std::any_cast<float>(a));
        };
        t[typeid(double)] = [](const std::any& a) {
            return nlohmann::ordered_json(std::any_cast<double>(a));
        };
        t[typeid(int)] = [](const std::any& a) {
            return nlohmann::ordered_json(std::any_cast<int>(a));
        };
        t[typeid(bool)] = [](const std::any& a) {
            return nlohmann::ordered_json(std::any_cast<bool>(a));
        };
        t[typeid(std::string)] = [](const std::any& a) {
            return nlohmann::ordered_json(std::any_cast<std::string>(a));
        };
        t[typeid(engine::Vector3)] = [](const std::any& a) {
            auto v = std::any_cast<engine::Vector3>(a);
            return nlohmann::ordered_json::array({v.x, v.y, v.z});
        };
        // The lookup goes by the type the value was stored as: a pointer stored as a derived class
        // does not match this entry, which is why JointAnchorPoint* has its own below. A null
        // pointer becomes JSON null.
        t[typeid(engine::Component*)] = [](const std::any& a) {
            auto* c = std::any_cast<engine::Component*>(a);
            return c ? nlohmann::ordered_json(c->gameObject()->Name()) : nlohmann::ordered_json();
        };
        t[typeid(TavrikBattle::JointAnchor::JointId)] = [](const std::any& a) {
            return nlohmann::ordered_json(TavrikBattle::JointAnchor::ToString(
                std::any_cast<TavrikBattle::JointAnchor::JointId>(a)));
        };
        t[typeid(sdk::HapticTypes)] = [](const std::any& a) {
            return nlohmann::ordered_json(sdk::HapticTypeName(std::any_cast<sdk::HapticTypes>(a)));
        };
        t[typeid(TavrikBattle::JointAnchorPoint*)] = [](const std::any& a) {
            auto* p = std::any_cast<TavrikBattle::JointAnchorPoint*>(a);
            return p ? nlohmann::ordered_json(p->gameObject()->Name()) : nlohmann::ordered_json();
        };
        return t;
    }();
    return table;
}
}  // namespace

// An empty value is tested first, as it has no type worth looking up. An unknown type gives its
// implementation-defined name in angle brackets; with GCC or Clang a long reads "<l>".
nlohmann::ordered_json TraceParams::Format(const std::any& value) {
    if (!value.has_value()) return nullptr;
    auto& table = Table();
    auto it = table.find(std::type_index(value.type()));
    if (it != table.end()) return it->second(value);
    return std::string("<") + value.type().name() + ">";
}

// Replaces an existing entry, built-in ones included, so the last registration for a type wins.
void TraceParams::Register(std::type_index type, ToJson fn) {
    Table()[type] = std::move(fn);
}

}  // namespace tavrik
