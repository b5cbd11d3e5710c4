/*
 * Decides whether an object may receive pointer events and logs what its handlers throw.
 */
#include "platform/ui/ExecuteEvents.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace ui {

bool ExecuteEvents::GroupsAllowInteraction(const engine::GameObject* go) {
    return CanvasGroup::EffectOn(go).interactable;
}

bool ExecuteEvents::CanReceive(const engine::GameObject* go) {
    // The null and destroyed tests come first, so the later calls are not made on such an object.
    return go && !go->IsDestroyed() && go->ActiveInHierarchy() && GroupsAllowInteraction(go);
}

void ExecuteEvents::ReportException(const engine::Component* c, std::string_view method,
                                    const std::exception& e) {
    int status = 0;
    const char* mangled = typeid(*c).name();
    // The demangled name is allocated with malloc and must be freed here; when demangling fails,
    // the raw name is logged.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string type = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    engine::Log::Error("Exception in " + type + "." + std::string(method) + ": " + e.what());
}

}  // namespace ui
