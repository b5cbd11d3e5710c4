#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// An object template: a named factory that builds a fresh object tree. The builder fills the
// root it is given (children, components, designer fields); the new components wake up
// (Awake, OnEnable) only when the whole tree is built.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder);

    const std::string& Name() const { return name_; }
    bool Valid() const { return static_cast<bool>(builder_); }
    explicit operator bool() const { return Valid(); }

    GameObject* Instantiate(Transform* parent = nullptr) const;
    // Placed at a world pose before its components wake.
    GameObject* Instantiate(Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr) const;

private:
    std::string name_;
    std::shared_ptr<const Builder> builder_;
};

}  // namespace engine
