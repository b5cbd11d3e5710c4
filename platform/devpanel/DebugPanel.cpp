/*
 * Looks up a factory function by name in the window module and wraps the panel it makes in an
 * owning pointer.
 */
#include "platform/devpanel/DebugPanel.h"

#include "platform/engine/WindowModule.h"

namespace devpanel {

std::unique_ptr<DebugPanel> DebugPanel::Create(std::string* error) {
    using Make = DebugPanel* (*)();
    auto make = reinterpret_cast<Make>(
        engine::WindowModule::Symbol("tavrik_window_create_devpanel", error));
    if (!make) return nullptr;
    return std::unique_ptr<DebugPanel>(make());
}

}  // namespace devpanel
