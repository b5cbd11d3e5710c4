/*
 * Makes templates that add a filled-in ShapeModelRef to their root; the lambda copies its
 * arguments, so the template may outlive them.
 */
#include "game/tables/ShapeModelRef.h"

#include "platform/engine/GameObject.h"

namespace TavrikBattle {

engine::Prefab ShapeModelRef::MakePrefab(const std::string& model, bool solid) {
    if (model.empty()) return {};
    return engine::Prefab(model, [model, solid](engine::GameObject& root) {
        auto* ref = root.AddComponent<ShapeModelRef>();
        ref->Model = model;
        ref->Solid = solid;
    });
}

}  // namespace TavrikBattle
