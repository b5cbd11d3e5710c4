#pragma once

#include <memory>

namespace engine {

// Base of everything that lives in the scene (game objects and components). Destruction is
// observable through Ref<T>: once an object is destroyed every Ref to it reads null.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    bool IsDestroyed() const { return destroyed_; }

    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

protected:
    void MarkDestroyed() {
        destroyed_ = true;
        *alive_ = false;
    }

private:
    int instanceId_;
    // The token's value, kept beside the object too: the frame loops and component lookups ask
    // every object they pass, and the token lives in an allocation of its own.
    bool destroyed_ = false;
    std::shared_ptr<bool> alive_;
};

// A non-owning reference that reads null after its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), alive_(p ? p->AliveToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const { return ptr_ && alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
