/*
 * Creates objects through the current runtime, spreads active state down the transform tree and
 * delivers messages by method name. An object is active in the hierarchy when its own flag and its
 * parent's state both hold. That result is cached per object, so a change walks the subtree and
 * tells the runtime of each object that flipped.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Runtime.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().CreateGameObject(std::move(name), parent);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set and the component stored before the runtime is told, so both are in place
    // for whatever it calls.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Runtime::Current().OnComponentAttached(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->Parent();
    // A root counts as having an active parent.
    UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        Runtime::Current().OnHierarchyActiveChanged(this, now);
    }
    // children copied: an OnEnable may reparent
    auto children = transform_->Children();
    // Passes the member, not `now`, because a callback above may have toggled this object again.
    for (Transform* c : children)
        c->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

bool GameObject::SendMessage(std::string_view method, const std::any& arg) {
    bool handled = false;
    Runtime::Hold hold(Runtime::Current());  // a handler may destroy components at once
    // index loop: a handler may add components
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyed() || c->destroyPending_) continue;
        // OnMessage stands left of ||, so it still runs after an earlier component handled the
        // message.
        handled = c->OnMessage(method, arg) || handled;
    }
    return handled;
}

void GameObject::BroadcastMessage(std::string_view method, const std::any& arg) {
    if (!activeInHierarchy_) return;
    SendMessage(method, arg);
    auto children = transform_->Children();
    for (Transform* c : children)
        c->gameObject()->BroadcastMessage(method, arg);
}

}  // namespace engine
