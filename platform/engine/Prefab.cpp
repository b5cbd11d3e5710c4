/*
 * Builds an object tree by creating a named root and running the stored builder on it inside a
 * build scope, so waking waits until the builder has returned.
 */
#include "platform/engine/Prefab.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder)
    : name_(std::move(name)), builder_(std::make_shared<const Builder>(std::move(builder))) {}

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!builder_) {
        Log::Error("Instantiate: the object template is empty");
        return nullptr;
    }
    Runtime::BuildScope scope;
    GameObject* root = GameObject::Create(name_, parent);
    (*builder_)(*root);
    return root;
}

GameObject* Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    if (!builder_) {
        Log::Error("Instantiate: the object template is empty");
        return nullptr;
    }
    Runtime::BuildScope scope;
    GameObject* root = GameObject::Create(name_, parent);
    (*builder_)(*root);
    // Done while the scope is still open, so Awake and OnEnable already see this pose; it replaces
    // a root pose set by the builder.
    root->transform()->SetPositionAndRotation(position, rotation);
    return root;
}

}  // namespace engine
