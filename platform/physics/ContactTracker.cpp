/*
 * Turns Bullet's contact manifolds into enter and exit events and sends them to the components on
 * both sides. Collect groups the contact points by collider pair and compares the sorted pairs
 * with those of the previous step; Deliver then runs the callbacks. Events refer to their points
 * by index into a shared buffer that the next Collect clears, so Deliver has to come between two
 * Collect calls. Callbacks may remove colliders: Forget then blanks the affected events in place,
 * and delivery checks for that between calls.
 */
#include "platform/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics {

using engine::Vector3;

namespace {

// Shapes this close are not yet touching; a pair starts once they overlap.
constexpr float kStartSeparation = 0.0f;
// A starting size that spares early steps from reallocating; the buffers can still grow past it.
constexpr size_t kInitialCapacity = 256;

std::string TypeName(const engine::Component* c) {
    int status = 0;
    const char* mangled = typeid(*c).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used. The demangled buffer comes from malloc,
    // hence the free below, which accepts null.
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}

}  // namespace

ContactTracker::ContactTracker() {
    points_.reserve(kInitialCapacity);
    active_.reserve(kInitialCapacity);
    next_.reserve(kInitialCapacity);
    events_.reserve(kInitialCapacity);
    eventPoints_.reserve(kInitialCapacity);
    flipped_.reserve(16);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    // Events that were not delivered since the last call are dropped here.
    points_.clear();
    events_.clear();
    eventPoints_.clear();
    uint32_t order = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // The contact's part index goes along with the object because one body can be a
            // compound of several colliders.
            Collider* c0 = PhysicsWorld::ColliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Ordering the pair by serial makes the result independent of which object Bullet
            // lists first.
            const bool c0First = c0->serial_ < c1->serial_;
            TouchPoint tp;
            tp.key = PhysicsWorld::PairKey(c0, c1);
            // std::sort is not stable, so this number keeps the points of one pair in the order
            // Bullet gave them.
            tp.order = order++;
            tp.lo = c0First ? c0 : c1;
            tp.hi = c0First ? c1 : c0;
            tp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0.
            Vector3 n01 = FromBt(pt.m_normalWorldOnB);
            // Stored from lo's point of view: the normal points from hi towards lo.
            tp.normal = c0First ? n01 : -n01;
            tp.separation = pt.getDistance();
            points_.push_back(tp);
        }
    }
    // Sorting also brings together points of one pair that came from different manifolds.
    std::sort(points_.begin(), points_.end(), [](const TouchPoint& a, const TouchPoint& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });

    // Walk this step's pairs against the last step's, both in key order.
    next_.clear();
    size_t ai = 0;
    size_t gi = 0;
    // With active keys 3 and 7 and point keys 5 and 7, key 3 has ended, key 5 starts if it
    // overlaps, and key 7 carries on.
    while (gi < points_.size() || ai < active_.size()) {
        size_t ge = gi;
        bool overlapping = false;
        if (gi < points_.size()) {
            while (ge < points_.size() && points_[ge].key == points_[gi].key) {
                // One touching point is enough for the whole pair to count as overlapping.
                overlapping = overlapping || points_[ge].separation <= kStartSeparation;
                ++ge;
            }
        }
        const bool haveGroup = gi < points_.size();
        const bool haveActive = ai < active_.size();
        if (haveActive && (!haveGroup || active_[ai].key < points_[gi].key)) {
            const Pair& ended = active_[ai++];
            // The end of a solid pair raises no event; it just isn't carried into next_.
            if (ended.lo->isTrigger_ || ended.hi->isTrigger_)
                AddEvent(Kind::TriggerExit, ended, 0, 0);
            continue;
        }
        const TouchPoint& first = points_[gi];
        Pair pair{first.key, first.lo, first.hi};
        // A known pair carries on while it has any contact point, even with a gap. A new pair at
        // separation 0.01 does not start and is not recorded, so it is tested afresh next step.
        // This keeps a pair hovering around zero from starting again and again.
        if (haveActive && active_[ai].key == first.key) {
            next_.push_back(pair);  // still touching
            ++ai;
        } else if (overlapping) {
            next_.push_back(pair);
            if (pair.lo->isTrigger_ || pair.hi->isTrigger_) {
                AddEvent(Kind::TriggerEnter, pair, 0, 0);
            } else {
                size_t start = eventPoints_.size();
                // The points are copied out as one run, and the event keeps its start and count.
                // Indices stay valid when the vector reallocates, which pointers would not.
                for (size_t k = gi; k < ge; ++k) {
                    const TouchPoint& tp = points_[k];
                    eventPoints_.push_back({tp.point, tp.normal, tp.separation, tp.lo, tp.hi});
                }
                AddEvent(Kind::CollisionEnter, pair, start, ge - gi);
            }
        }
        gi = ge;
    }
    // Pairs were appended in rising key order, so active_ is already sorted for the next walk.
    // Swapping keeps both allocations.
    active_.swap(next_);
}

void ContactTracker::AddEvent(Kind kind, const Pair& p, size_t firstPoint, size_t pointCount) {
    Event e;
    e.kind = kind;
    e.lo = p.lo;
    e.hi = p.hi;
    e.firstPoint = static_cast<uint32_t>(firstPoint);
    e.pointCount = static_cast<uint32_t>(pointCount);
    // Velocities from before the step: the approach, not what the solver left.
    auto velocity = [](const Collider* c) {
        return c->attachedBody_ ? c->attachedBody_->preStepVelocity_ : Vector3::Zero();
    };
    // Seen from lo, as hi minus lo. If lo moves at 2 along x and hi has no body, the result is -2
    // along x.
    e.relativeVelocity = velocity(p.hi) - velocity(p.lo);
    events_.push_back(e);
}

// Removes a collider from the tracked pairs, so no exit event follows for them. Events are blanked
// rather than erased because a running delivery holds indices into events_.
void ContactTracker::Forget(const Collider* c) {
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [c](const Pair& p) { return p.lo == c || p.hi == c; }),
                  active_.end());
    for (Event& e : events_)
        if (e.lo == c || e.hi == c) e.lo = e.hi = nullptr;
}

// Calls one hook on the components of the receiving collider's object and then on those of its
// body's object. Returns false as soon as a callback ends the event, so the caller must stop using
// it.
template <class F>
bool ContactTracker::SendToReceiver(size_t i, bool toLo, const char* hook, F&& call) {
    // Read through the index each time, since Forget can null the event's colliders during a
    // callback.
    auto receiver = [&]() -> Collider* { return toLo ? events_[i].lo : events_[i].hi; };
    engine::GameObject* targets[2] = {receiver()->gameObject(), nullptr};
    // A body on the collider's own object is left out, or its components would get the callback
    // twice.
    if (Rigidbody* body = receiver()->attachedBody_)
        if (body->gameObject() != targets[0]) targets[1] = body->gameObject();
    for (engine::GameObject* go : targets) {
        if (!go) continue;
        // index loop: a callback may add components
        for (size_t k = 0; k < go->Components().size(); ++k) {
            engine::Component* comp = go->Components()[k].get();
            if (comp->IsDestroyed()) continue;
            // An exception in one component is logged, and the remaining components still get
            // their call.
            try {
                call(comp);
            } catch (const std::exception& ex) {
                engine::Log::Error("Exception in " + TypeName(comp) + "." + hook + ": " +
                                   ex.what());
            }
            if (!Alive(i)) return false;  // a collider left the world: the event is over
        }
    }
    return true;
}

void ContactTracker::DeliverTrigger(size_t i) {
    const bool enter = events_[i].kind == Kind::TriggerEnter;
    const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
    // The lo side hears first; if its callbacks end the event, the hi side is not told.
    for (bool toLo : {true, false}) {
        bool alive = SendToReceiver(i, toLo, hook, [&](engine::Component* comp) {
            Collider* other = toLo ? events_[i].hi : events_[i].lo;
            if (enter)
                comp->OnTriggerEnter(other);
            else
                comp->OnTriggerExit(other);
        });
        if (!alive) return;
    }
}

void ContactTracker::DeliverCollisionTo(size_t i, bool toLo) {
    const Event& e = events_[i];
    std::span<const ContactPoint> contacts(eventPoints_.data() + e.firstPoint, e.pointCount);
    // The stored points describe lo's view. For hi, the normal is negated and the two colliders
    // trade places, while position and separation stay the same. The copy goes into a reused
    // buffer, which is why the contacts hold only during the callback.
    if (!toLo) {
        flipped_.clear();
        for (const ContactPoint& p : contacts)
            flipped_.push_back({p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider});
        contacts = std::span<const ContactPoint>(flipped_.data(), flipped_.size());
    }
    // The sign follows the receiver, so each side sees the other's velocity minus its own.
    const Vector3 relative = toLo ? e.relativeVelocity : -e.relativeVelocity;
    SendToReceiver(i, toLo, "OnCollisionEnter", [&](engine::Component* comp) {
        Collider* other = toLo ? events_[i].hi : events_[i].lo;
        Collision collision;
        collision.collider = other;
        collision.rigidbody = other->attachedBody_;
        collision.gameObject = other->gameObject();
        collision.transform = other->transform();
        collision.relativeVelocity = relative;
        collision.contacts = contacts;
        comp->OnCollisionEnter(collision);
    });
}

void ContactTracker::DeliverCollision(size_t i) {
    DeliverCollisionTo(i, true);
    // Callbacks on the first side may have removed either collider.
    if (Alive(i)) DeliverCollisionTo(i, false);
}

void ContactTracker::Deliver() {
    if (events_.empty()) return;
    delivering_ = true;
    // One pass per kind: all exits go out before the enters, and triggers before collisions.
    // Within a kind, events keep the key order from Collect.
    for (Kind kind : {Kind::TriggerExit, Kind::TriggerEnter, Kind::CollisionEnter}) {
        for (size_t i = 0; i < events_.size(); ++i) {
            // Checked at each turn, because a callback for an earlier event can blank a later one.
            if (events_[i].kind != kind || !Alive(i)) continue;
            if (kind == Kind::CollisionEnter)
                DeliverCollision(i);
            else
                DeliverTrigger(i);
        }
    }
    delivering_ = false;
    events_.clear();
}

}  // namespace physics
