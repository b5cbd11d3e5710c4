/*
 * Gives solid marked objects a box collider sized from the cached bounds of their model. Awake
 * subscribes to the level set-up event, and each such event runs Build over the whole tree below
 * this object.
 */
#include "game/tables/ShapeModelCollider.h"

#include <string>

#include "game/tables/ShapeModel.h"
#include "game/tables/ShapeModelRef.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace TavrikBattle {

int ShapeModelCollider::Build(engine::GameObject& root) {
    int built = 0;
    for (ShapeModelRef* ref : root.GetComponentsInChildren<ShapeModelRef>(true)) {
        engine::GameObject* go = ref->gameObject();
        // Skipping objects that already have a collider keeps repeated level set-ups from stacking
        // a second one.
        if (!ref->Solid || go->GetComponent<physics::Collider>()) continue;
        const ShapeModel::Box* box = ShapeModel::BoundsOf(ref->Model);
        if (!box) continue;
        auto* collider = go->AddComponent<physics::BoxCollider>();
        // Bounds from {-1, 0, -1} to {1, 2, 1} give centre {0, 1, 0} and size {2, 2, 2}.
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
