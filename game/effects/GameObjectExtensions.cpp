/*
 * Finds or marks objects in a hierarchy through one recursive walk, Visit, which takes a callback
 * for the work. The callback's result steers the walk: FindChild returns true at the first match
 * to stop it, while the tag and layer setters always return false to reach every object.
 */
#include "game/effects/GameObjectExtensions.h"

#include "platform/engine/Transform.h"

namespace GameLib {

namespace {

// Calls fn on `go` and its descendants, depth first, until fn returns true; true if it did.
template <class Fn>
bool Visit(engine::GameObject* go, bool includeInactive, Fn&& fn) {
    // A null object counts as no match, so FindChild returns null and the setters do nothing.
    if (!go || (!includeInactive && !go->ActiveInHierarchy())) return false;
    if (fn(go)) return true;
    // A true result is passed up through each level, so no further siblings are visited.
    for (engine::Transform* child : go->transform()->Children())
        if (Visit(child->gameObject(), includeInactive, fn)) return true;
    return false;
}

}  // namespace

engine::GameObject* GameObjectExtensions::FindChild(engine::GameObject* go, std::string_view name,
                                                    bool includeInactive) {
    engine::GameObject* found = nullptr;
    Visit(go, includeInactive, [&](engine::GameObject* o) {
        if (o->Name() != name) return false;
        found = o;
        return true;
    });
    return found;
}

void GameObjectExtensions::SetTagAllChild(engine::GameObject* go, const std::string& tag,
                                          bool includeInactive) {
    Visit(go, includeInactive, [&](engine::GameObject* o) {
        o->SetTag(tag);
        return false;
    });
}

void GameObjectExtensions::SetLayerAllChild(engine::GameObject* go, int layer,
                                            bool includeInactive) {
    Visit(go, includeInactive, [&](engine::GameObject* o) {
        o->SetLayer(layer);
        return false;
    });
}

void GameObjectExtensions::Log(const engine::GameObject* /*go*/, std::string_view /*message*/) {}

}  // namespace GameLib
