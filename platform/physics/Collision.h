#pragma once

#include <span>

#include "platform/engine/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace physics {

class Collider;
class Rigidbody;

// What OnCollisionEnter receives: the other side of a new contact. The contact points live in
// the physics world's buffers and are valid only during the callback; copy what you keep.
struct Collision {
    Collider* collider = nullptr;              // the other collider
    Rigidbody* rigidbody = nullptr;            // its body, or null for a static collider
    engine::GameObject* gameObject = nullptr;  // the other collider's object
    engine::Transform* transform = nullptr;    // the other collider's transform
    engine::Vector3 relativeVelocity;          // other's velocity minus this one's, on impact
    std::span<const ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace physics
