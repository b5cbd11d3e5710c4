#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/physics/ContactPoint.h"

class btCollisionDispatcher;

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace physics {

class Collider;

// Turns Bullet's contact manifolds into enter and exit callbacks. After each step it gathers
// the touching collider pairs, compares them with the pairs of the step before and delivers the
// differences. A pair starts when its shapes overlap (separation <= 0) and lasts while Bullet
// keeps any contact point for it, so resting contacts do not flicker. Buffers are kept between
// steps: a steady scene allocates nothing.
class ContactTracker {
public:
    ContactTracker();

    void Collect(btCollisionDispatcher& dispatcher);
    void Deliver();
    // Drops every pair and pending event of a collider leaving the world (no callbacks).
    void Forget(const Collider* c);

    int TouchingPairCount() const { return static_cast<int>(active_.size()); }
    bool Delivering() const { return delivering_; }

private:
    struct TouchPoint {
        uint64_t key;
        uint32_t order;
        Collider* lo;  // the pair's collider created first
        Collider* hi;
        engine::Vector3 point;
        engine::Vector3 normal;  // from hi towards lo
        float separation;
    };
    struct Pair {
        uint64_t key;
        Collider* lo;
        Collider* hi;
    };
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };
    struct Event {
        Kind kind;
        Collider* lo;
        Collider* hi;
        uint32_t firstPoint;
        uint32_t pointCount;
        engine::Vector3 relativeVelocity;  // hi's velocity minus lo's
    };

    void AddEvent(Kind kind, const Pair& p, size_t firstPoint, size_t pointCount);
    void DeliverTrigger(size_t i);
    void DeliverCollision(size_t i);
    void DeliverCollisionTo(size_t i, bool toLo);
    bool Alive(size_t i) const { return events_[i].lo && events_[i].hi; }
    // Calls `call` on every live component of the receiver's object and of its body's object;
    // false when the event died on the way (a collider left the world).
    template <class F>
    bool SendToReceiver(size_t i, bool toLo, const char* hook, F&& call);

    std::vector<TouchPoint> points_;
    std::vector<Pair> active_;
    std::vector<Pair> next_;
    std::vector<Event> events_;
    std::vector<ContactPoint> eventPoints_;  // receiver lo's view
    std::vector<ContactPoint> flipped_;      // receiver hi's view, filled per delivery
    bool delivering_ = false;
};

}  // namespace physics
