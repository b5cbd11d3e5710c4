#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace GameLib {

// Helpers over an object and everything under it. "Under" means the object itself and all its
// descendants, depth first; without includeInactive an inactive object is skipped along with
// everything below it.
struct GameObjectExtensions {
    // The first object under `go` named `name`, or none.
    static engine::GameObject* FindChild(engine::GameObject* go, std::string_view name,
                                         bool includeInactive = false);
    static void SetTagAllChild(engine::GameObject* go, const std::string& tag,
                               bool includeInactive = false);
    static void SetLayerAllChild(engine::GameObject* go, int layer, bool includeInactive = false);
    // A hook for object-scoped debug lines; it writes nothing.
    static void Log(const engine::GameObject* go, std::string_view message);
};

}  // namespace GameLib
