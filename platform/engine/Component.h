#pragma once

#include <any>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace physics {
class Collider;
struct Collision;
}  // namespace physics

namespace engine {

class GameObject;
class Transform;
class Runtime;

// A behaviour attached to a game object. Lifecycle, driven by the runtime:
//   Awake      once, when created (deferred while its object is inactive or a template builds)
//   OnEnable   every time it becomes enabled on an active object (right after Awake the first time)
//   Start      once, in the start pass before its first Update
//   FixedUpdate / Update / LateUpdate   every physics step / frame / after all updates
//   OnDisable  when disabled or its object deactivated; OnDestroy when destroyed
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Timed routines run on this component and stop when it is destroyed or its object
    // deactivated; a stopped routine's frame is destroyed at once (a running one's at its next
    // wait). The routine's first step runs at once, inside this call.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Message targets: animation events and SendMessage call this by method name. Return true
    // when the method exists on this component.
    virtual bool OnMessage(std::string_view method, const std::any& arg) {
        (void)method;
        (void)arg;
        return false;
    }

    // Physics callbacks, sent to every component of the object that owns the collider.
    virtual void OnTriggerEnter(physics::Collider* other) { (void)other; }
    virtual void OnTriggerExit(physics::Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const physics::Collision& collision) { (void)collision; }

    // Called by the runtime. Components override the ones they need.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Whether the runtime calls the per-frame hooks of this component at all. Components with no
    // per-frame work (most of the template's leaf objects) turn this off to keep frames cheap.
    virtual bool WantsFrameCallbacks() const { return true; }

    // Components with a lower order get each per-frame hook (FixedUpdate, Update, LateUpdate)
    // before those with a higher one; equal orders go in creation order. Read once, when the
    // component joins the frame.
    virtual int ExecutionOrder() const { return 0; }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
    bool destroying_ = false;  // its destroy callbacks are running
    int updateIndex_ = -1;
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {
inline Transform* Component::transform() const {
    return gameObject_->transform();
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
