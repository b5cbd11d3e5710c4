/*
 * Gives solid marks a box collider without touching their looks. Awake subscribes to the level
 * set-up event, and each such event runs Build over the component's own subtree. Objects that
 * already have a collider are passed over, so a repeated set-up only serves newly added ones.
 */
#include "game/tables/ShapeModelCollider.h"

#include <map>
#include <memory>
#include <string>

#include "game/tables/ShapeModel.h"
#include "game/tables/ShapeModelRef.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace TavrikBattle {

namespace {

// The bounds of a model by name, read once; a model that cannot be read is remembered as
// missing, so its warning is not repeated at every level set-up.
const ShapeModel::Box* BoundsOf(const std::string& model) {
    static std::map<std::string, std::unique_ptr<ShapeModel::Box>> cache;
    auto it = cache.find(model);
    if (it == cache.end()) {
        std::unique_ptr<ShapeModel::Box> box;
        if (auto shape = ShapeModel::Load(model))
            box = std::make_unique<ShapeModel::Box>(shape->Bounds());
        it = cache.emplace(model, std::move(box)).first;
    }
    // The pointer stays valid because entries are never erased and each box is held on the heap by
    // its unique_ptr.
    return it->second.get();
}

}  // namespace

int ShapeModelCollider::Build(engine::GameObject& root) {
    int built = 0;
    for (ShapeModelRef* ref : root.GetComponentsInChildren<ShapeModelRef>(true)) {
        engine::GameObject* go = ref->gameObject();
        // Any kind of collider counts, including one ShapeModelBuilder has added, so the two can
        // work on one tree in either order.
        if (!ref->Solid || go->GetComponent<physics::Collider>()) continue;
        const ShapeModel::Box* box = BoundsOf(ref->Model);
        if (!box) continue;
        auto* collider = go->AddComponent<physics::BoxCollider>();
        // Bounds from (0, 0, 0) to (4, 2, 6) give centre (2, 1, 3) and size (4, 2, 6).
        collider->SetCenter((box->Min + box->Max) * 0.5f);
        collider->SetSize(box->Max - box->Min);
        ++built;
    }
    return built;
}

void ShapeModelCollider::Awake() {
    BaseGameObject::Awake();
    AppendEventHandle(GameLib::GameEventType::NotificationInitLevel,
                      &ShapeModelCollider::OnNotificationInitLevel);
}

void ShapeModelCollider::OnNotificationInitLevel(GameLib::GameEvent&) {
    Build(*gameObject());
}

}  // namespace TavrikBattle
