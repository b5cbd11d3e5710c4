/*
 * Keeps a process-wide map from names to factories, created on first use so that registering works
 * even during static initialisation.
 */
#include "platform/anim/StateMachineBehaviour.h"

#include <map>

namespace anim {

namespace {
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Registry() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> registry;
    return registry;
}
}  // namespace

void StateMachineBehaviour::Register(std::string name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Registry()[std::move(name)] = std::move(factory);
}

StateMachineBehaviour::Factory StateMachineBehaviour::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? Factory{} : it->second;
}

}  // namespace anim
