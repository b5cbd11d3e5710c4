#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/FastCast.h"
#include "platform/engine/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Runtime;

namespace detail {
// Hierarchy access for the templates below, which may be instantiated before Transform is complete.
const std::vector<Transform*>& ChildrenOf(const Transform* t);
Transform* ParentOf(const Transform* t);
GameObject* OwnerOf(const Transform* t);
}  // namespace detail

// A node of the scene: name, tag, layer, active flag, a transform and owned components.
class GameObject final : public Object {
public:
    // Creates an object in the current scene, under `parent` when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // The scene this object belongs to; objects kept across loads report the scene they
    // were created in.
    int SceneIndex() const { return sceneIndex_; }
    bool SurvivesSceneLoad() const { return dontDestroyOnLoad_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls OnMessage(method, arg) on every component; true when one of them knew the method.
    bool SendMessage(std::string_view method, const std::any& arg = {});
    // Also on every descendant (active ones only unless includeInactive).
    void BroadcastMessage(std::string_view method, const std::any& arg = {});

private:
    friend class Runtime;
    friend class Transform;
    // Private, so outside code goes through Create; the constructor alone leaves transform_ null.
    GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    // What the frame loops and walks ask of every object first, ahead of the names.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;  // its destroy callbacks are running
    int layer_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int sceneIndex_ = -1;
    uint64_t serial_ = 0;  // its place in the runtime's creation order
    std::string name_;
    std::string tag_ = "Untagged";
};

}  // namespace engine

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties `c`, and keeps the concrete type that Attach's Component*
    // return would lose.
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = FastCast<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = FastCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = FastCast<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    for (Transform* child : detail::ChildrenOf(transform_)) {
        detail::OwnerOf(child)->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object, so its own component wins over an ancestor's; active state plays no
    // part.
    for (const Transform* t = transform_; t; t = detail::ParentOf(t))
        if (T* c = detail::OwnerOf(t)->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
