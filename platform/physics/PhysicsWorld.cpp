/*
 * Simulates colliders, bodies and joints on a Bullet world and keeps it in step with the engine's
 * transforms. Registering a component only queues it; Sync later finds which body owns which
 * collider, builds the Bullet objects, pushes changed transforms in and makes the joints last.
 * Step runs Sync, hands over forces and kinematic targets, steps Bullet, writes poses back and
 * then delivers contact events, while queries go through the same Sync first. A Bullet body sits
 * at its centre of mass along its principal axes, so poses crossing between the two sides pass
 * through PrincipalOf or ToPrincipal. Dirty flags and transform version numbers decide what gets
 * rebuilt.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace physics {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// What a Bullet collision object stands for (its user index).
constexpr int kOwnObject = 1;   // a collider of its own: static, or a trigger
constexpr int kBodyObject = 2;  // a body: the compound of its colliders

// Bullet multiplies the two sides' friction; this gives 0.6 between any two surfaces.
constexpr float kFriction = 0.7745967f;
// Bullet's own default is 10; fewer passes make a step cheaper and leave stacks and joints a
// little softer.
constexpr int kSolverIterations = 6;
// A ray may be asked for with infinite length, but its end point must be finite: infinity times a
// zero direction component would be NaN.
constexpr float kMaxRayLength = 1e6f;
constexpr float kPoseEpsilon = 1e-6f;
constexpr float kScaleEpsilon = 1e-6f;
constexpr int kPoolSize = 512;
// Room left for rounding when boxes show two shapes apart (ApartBeyondContact): far more than a
// float's error over the arena's coordinates, far less than any gap that matters.
constexpr float kApartSlack = 1e-3f;

bool SameScale(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) <= kScaleEpsilon && std::fabs(a.y - b.y) <= kScaleEpsilon &&
           std::fabs(a.z - b.z) <= kScaleEpsilon;
}

// q and -q are the same rotation, so the dot product is compared by its absolute value. It is the
// cosine of half the angle between them, so a turn of up to about 0.16 degrees counts as the same
// pose.
bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) <= kPoseEpsilon;
}

bool IsZero(Vector3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// Bullet damps by v *= (1 - d)^dt; the engine's drag is v *= 1 / (1 + drag * dt) per step.
float BulletDamping(float drag, float dt) {
    // Written as negations so that NaN also gives no damping. Example: drag 1 at dt 0.02 keeps
    // 1/1.02 = 0.9804 of the speed per step, which is 0.9804^50, about 0.37, per second. The
    // result is 0.63, and Bullet's 0.37^0.02 gives 0.9804 again.
    if (!(drag > 0) || !(dt > 0)) return 0.0f;
    double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    double perSecond = std::pow(perStep, 1.0 / dt);
    return static_cast<float>(std::clamp(1.0 - perSecond, 0.0, 1.0));
}

// The rotation whose x axis is `axis` and whose y axis is `secondary` made perpendicular.
btQuaternion FrameRotation(Vector3 axis, Vector3 secondary) {
    btVector3 x = ToBt(axis);
    // An axis of no length can't be normalized, so x stands in for it.
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(secondary);
    y -= x * x.dot(y);
    // The secondary axis was zero or parallel to x, and nothing is left of it: any perpendicular
    // will do.
    if (y.length2() < 1e-12f) {
        btVector3 z;
        btPlaneSpace1(x, y, z);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    // The constructor takes rows, so the three axes are laid out as columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    btQuaternion q;
    basis.getRotation(q);
    return q;
}

// Sets a transform's world pose. Under a parent with plain uniform scale (the usual case) the
// local pose is worked out directly instead of through a general matrix inverse.
void WritePose(Transform* t, Vector3 p, Quaternion q) {
    // The parent's pose must be final before this is called, since the local pose is worked out
    // against it. FinishBodies goes through bodies from the top of the hierarchy down for this
    // reason.
    Transform* parent = t->Parent();
    if (!parent) {
        t->SetLocalPosition(p);
        t->SetLocalRotation(q);
        return;
    }
    const Vector3 s = parent->LossyScale();
    const engine::Matrix4x4& m = parent->LocalToWorld();
    // Squared length of one column of the column-major matrix, the real stretch along that local
    // axis.
    auto column2 = [&m](int c) {
        return m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
               m.m[c * 4 + 2] * m.m[c * 4 + 2];
    };
    const float s2 = s.x * s.x;
    const float tolerance = 1e-5f * s2;
    // An equal lossy scale on all axes isn't enough: the matrix columns must have that length too,
    // or scales further up the hierarchy have skewed the parent. Anything doubtful takes the
    // general path below.
    const bool plain =
        s.x > 0 && std::fabs(s.y - s.x) <= 1e-6f * s.x && std::fabs(s.z - s.x) <= 1e-6f * s.x &&
        std::fabs(column2(0) - s2) <= tolerance && std::fabs(column2(1) - s2) <= tolerance &&
        std::fabs(column2(2) - s2) <= tolerance;
    if (!plain) {
        t->SetPositionAndRotation(p, q);
        return;
    }
    const Quaternion toLocal = Quaternion::Inverse(parent->Rotation());
    // Undo the parent's move, turn and scale in that order. Under an unrotated parent at x = 10
    // with scale 2, a world x of 14 becomes a local x of 2.
    t->SetLocalPosition(toLocal * (p - parent->Position()) / s.x);
    t->SetLocalRotation(toLocal * q);
}

// Bullet builds these algorithms in place in the dispatcher's memory, so the destructor is run by
// hand before the memory goes back. With the pointer null, the pair's next test makes a fresh
// algorithm.
void FreeAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

}  // namespace

// Pairs that can't interact never enter the pair cache. Anything that could let such a pair
// interact later re-adds the objects involved (RefreshPairs), so the cache is asked again;
// anything that stops a pair is caught every step by the near callback.
//
// Inside Bullet's step the filter is asked for every pair of boxes that meet whenever a box moves
// past its margin, millions of times a minute, and nine in ten of those pairs are on layers that
// don't collide. Each proxy carries its object's layers and the layers they collide with in its
// filter fields (StampedLayers, StampedReach), so those pairs are turned away there without
// reading the colliders behind them. Only inside the step: the sync just before it has caught
// every layer change, while between syncs a collider's layer may have changed unseen.
struct PhysicsWorld::BroadphaseFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (stampsCurrent) {
            assert(StampsHold(p0) && StampsHold(p1));
            // One direction is enough, because the layer table is symmetric: IgnoreLayerCollision
            // writes both rows. Passing here proves only that some layers collide, so
            // ObjectsInteract still decides.
            if (!(p0->m_collisionFilterMask & p1->m_collisionFilterGroup)) return false;
        }
        return ObjectsInteract(a, b);
    }

    bool stampsCurrent = false;  // true while Bullet steps
};

// Nearest hit, filtered per collider (a body's compound is tested child by child).
struct PhysicsWorld::RayCallback : public btCollisionWorld::RayResultCallback {
    RayCallback(int mask, QueryTriggerInteraction triggers) : mask_(mask), triggers_(triggers) {}

    // A body's colliders may be on different layers, so nothing can be turned away by its proxy;
    // addSingleResult judges the collider that was hit.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // For a compound Bullet puts the child's index into m_triangleIndex. A plain shape comes
        // without shape info, and -1 tells ColliderOf so.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(r.m_collisionObject, child);
        // Returning the fraction unchanged ignores this hit and lets the ray go on to what lies
        // behind; returning a smaller one shortens the ray.
        if (!c || !Accepts(c) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    // The mask is read as unsigned so that layer 31, its sign bit, works like the rest.
    bool Accepts(const Collider* c) const {
        if (!(static_cast<uint32_t>(mask_) & (1u << LayerOf(c)))) return false;
        return !(c->IsTrigger() && triggers_ == QueryTriggerInteraction::Ignore);
    }

    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

private:
    int mask_;
    QueryTriggerInteraction triggers_;
};

// --- construction ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    // Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, megabytes
    // written through at construction: most of a headless start-up's page faults, once per
    // bout. A bout keeps a few hundred pairs at most, and past its pools Bullet allocates.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<BroadphaseFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    // Static colliders are re-boxed when they move; the rest are active and Bullet does it.
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations = kSolverIterations;
    // Every body carries its own gravity (bodies may switch it off).
    world_->setGravity(btVector3(0, 0, 0));
    // These hooks are Bullet globals shared by all worlds in the process. ChildShapesInteract is
    // therefore static and finds the world through the colliders it is given.
    gCompoundChildShapePairCallback = &PhysicsWorld::ChildShapesInteract;
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ChildShapesInteract;
    // One row of 32 bits per layer, all set: every layer starts out colliding with every other and
    // with itself.
    layerCollides_.fill(0xFFFFFFFFu);
    contacts_ = std::make_unique<ContactTracker>();
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now: the runtime destroys every object before its systems. Whatever
    // is left lets go of Bullet here and frees its own objects later.
    for (Joint* j : joints_) {
        // Constraints go before the bodies, since they hold references to both sides.
        DestroyConstraint(*j);
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        if (c->object_ && c->inBulletWorld_) world_->removeCollisionObject(c->object_.get());
        c->inBulletWorld_ = false;
        c->world_ = nullptr;
        c->attachedBody_ = c->memberOf_ = nullptr;
        c->slot_ = Collider::Slot::None;
    }
    for (Rigidbody* b : bodies_) {
        if (b->body_ && b->body_->isInWorld()) world_->removeRigidBody(b->body_.get());
        b->members_.clear();
        b->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    return *engine::Runtime::Current().EnsureSystem<PhysicsWorld>();
}

// Unlike Current, doesn't ask the runtime to provide a world; the caller must be ready for null.
PhysicsWorld* PhysicsWorld::Find() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().GetSystem<PhysicsWorld>();
}

int PhysicsWorld::BulletObjectCount() const {
    return world_->getNumCollisionObjects();
}

int PhysicsWorld::BulletConstraintCount() const {
    return world_->getNumConstraints();
}

int PhysicsWorld::TouchingPairCount() const {
    return contacts_->TouchingPairCount();
}

int PhysicsWorld::BroadphasePairCount() const {
    return broadphase_->getOverlappingPairCache()->getNumOverlappingPairs();
}

int PhysicsWorld::ManifoldCount() const {
    return dispatcher_->getNumManifolds();
}

// --- pair rules ------------------------------------------------------------------------------

const btTransform& PhysicsWorld::PrincipalOf(const Rigidbody& b) {
    // The Bullet frame as seen from the body's transform: Bullet pose = transform pose *
    // principal.
    return b.principal_;
}

// The inverse of PrincipalOf, kept ready because it is used for each pose read back: transform
// pose = Bullet pose * toPrincipal.
const btTransform& PhysicsWorld::ToPrincipal(const Rigidbody& b) {
    return b.toPrincipal_;
}

// A layer outside the table counts as 0, which keeps the shifts and the layerCollides_ lookups of
// the callers in range.
int PhysicsWorld::LayerOf(const Collider* c) {
    int layer = c->gameObject()->Layer();
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

// The same key whichever way round the pair is given: serials 7 and 3 both ways give 3 in the high
// half and 7 in the low half.
uint64_t PhysicsWorld::PairKey(const Collider* a, const Collider* b) {
    uint32_t lo = std::min(a->serial_, b->serial_), hi = std::max(a->serial_, b->serial_);
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kOwnObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const btCollisionShape* shape = o->getCollisionShape();
    // A body made of a single shape uses the collider's own shape, whose user pointer EnsureShape
    // has set.
    if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (compound->getNumChildShapes() == 0) return nullptr;
    // Without a usable child index the collider is known only if there is exactly one child;
    // otherwise the caller gets null.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) {
        if (compound->getNumChildShapes() != 1) return nullptr;
        childIndex = 0;
    }
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

// The exact rule for two colliders: their layers must collide and the pair must not be ignored.
// With neither collider in a world the answer is no.
bool PhysicsWorld::CollidersInteract(const Collider* a, const Collider* b) {
    const PhysicsWorld* w = a->world_ ? a->world_ : b->world_;
    if (!w) return false;
    if (!(w->layerCollides_[LayerOf(a)] & (1u << LayerOf(b)))) return false;
    // The counts spare the map lookup for the usual collider that ignores nobody; an ignored pair
    // has raised both.
    if (a->ignoreCount_ > 0 && b->ignoreCount_ > 0 && w->ignoredPairs_.count(PairKey(a, b)))
        return false;
    return true;
}

// The layers as a bit set, for the proxy's filter group. For a body it is the cached
// memberLayers_, which must be brought up to date before the object is added. Layer 31 lands in
// the sign bit and survives the casts.
int PhysicsWorld::StampedLayers(const btCollisionObject* o) {
    if (o->getUserIndex() == kOwnObject)
        return static_cast<int>(1u << LayerOf(static_cast<const Collider*>(o->getUserPointer())));
    return static_cast<int>(static_cast<const Rigidbody*>(o->getUserPointer())->memberLayers_);
}

// Used by the assert in the filter: compares both the cached member layers and the proxy's fields
// with what they would be if worked out now.
bool PhysicsWorld::StampsHold(const btBroadphaseProxy* p) {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o->getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const Rigidbody*>(o->getUserPointer());
        if (body->memberLayers_ != MemberLayers(*body)) return false;
    }
    return p->m_collisionFilterGroup == StampedLayers(o) &&
           p->m_collisionFilterMask == StampedReach(o);
}

// The union of the layer rows for the object's layers, for the proxy's filter mask. The loop takes
// one set bit at a time: from 0b1010 it reads row 1, clears that bit, then reads row 3.
int PhysicsWorld::StampedReach(const btCollisionObject* o) {
    const PhysicsWorld* w = o->getUserIndex() == kOwnObject
                                ? static_cast<const Collider*>(o->getUserPointer())->world_
                                : static_cast<const Rigidbody*>(o->getUserPointer())->world_;
    if (!w) return 0;
    uint32_t reach = 0;
    for (uint32_t bits = static_cast<uint32_t>(StampedLayers(o)); bits != 0; bits &= bits - 1)
        reach |= w->layerCollides_[std::countr_zero(bits)];
    return static_cast<int>(reach);
}

// The rule for whole objects, asked by the broadphase filter and again by NearCallback. It may say
// yes for a compound although some of its colliders must not meet the other side, but a no is
// final for all of them.
bool PhysicsWorld::ObjectsInteract(const btCollisionObject* a, const btCollisionObject* b) {
    // Asked for every pair of boxes that meet, many times a step: the cheap questions first,
    // the layers (on the colliders' objects) only for pairs that get that far.
    struct Side {
        const Collider* collider;  // the one collider, when the object has one
        const Rigidbody* body;
        bool own;  // a collider of its own, not a body
        bool trigger;
        bool dynamic;
    };
    auto side = [](const btCollisionObject* o) {
        if (o->getUserIndex() == kOwnObject) {
            const auto* c = static_cast<const Collider*>(o->getUserPointer());
            return Side{c, c->attachedBody_, true, c->isTrigger_, false};
        }
        const auto* body = static_cast<const Rigidbody*>(o->getUserPointer());
        // A body with a single collider is judged like that collider, so ignored pairs are turned
        // away here too.
        const Collider* only = body->members_.size() == 1 ? body->members_[0] : nullptr;
        return Side{only, body, false, false, !body->isKinematic_};
    };
    const Side sa = side(a), sb = side(b);
    // Triggers with no body above them fall under this as well: they don't notice static
    // colliders.
    if (!sa.body && !sb.body) return false;  // static against static
    if (sa.body == sb.body) return false;    // a body never meets its own colliders
    // Two solids need at least one dynamic body between them, since kinematic and static ones
    // can't be pushed. A trigger is let past, so it does notice a kinematic body.
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    if (sa.collider && sb.collider) return CollidersInteract(sa.collider, sb.collider);
    // A compound body: some pair of its colliders' layers must collide; the children are then
    // filtered one by one (ChildShapesInteract).
    const PhysicsWorld* w = sa.body ? sa.body->world_ : sb.body->world_;
    if (!w) return false;
    auto layers = [](const Side& s) {
        return s.own ? 1u << LayerOf(s.collider) : s.body->memberLayers_;
    };
    uint32_t reach = 0;
    for (uint32_t bits = layers(sa); bits != 0; bits &= bits - 1)
        reach |= w->layerCollides_[std::countr_zero(bits)];
    // For example, layers {1, 3} against {5} pass if either 1 or 3 collides with 5.
    return (reach & layers(sb)) != 0;
}

// Bullet asks this for shapes inside compounds. A shape with no collider behind it, such as the
// compound itself, is let through, and the decision falls to its children.
bool PhysicsWorld::ChildShapesInteract(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb) return true;
    return CollidersInteract(ca, cb);
}

namespace {

// How far a sphere or capsule (`round`) is from a box at least: from the box to the shape's
// centre, less the radius of a ball around the centre holding the whole shape.
btScalar GapFromBox(const btBoxShape& box, const btTransform& boxPose,
                    const btCollisionShape& round, const btTransform& roundPose) {
    btScalar reach = 0;
    if (round.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        reach = static_cast<const btSphereShape&>(round).getRadius();
    } else {
        const auto& capsule = static_cast<const btCapsuleShape&>(round);
        // The distance from the centre to the tip of a cap: with radius 0.5 and a straight half of
        // 0.5 it is 1. Taken in all directions it overstates the capsule, which can only make the
        // gap too small.
        reach = capsule.getHalfHeight() + capsule.getRadius();
    }
    // In the box's own frame the distance from the box to a point is the part of each coordinate
    // that sticks out past the half size. A sphere of radius 0.5 centred at x = 4 beside a half
    // size of 1 sticks out by 3, a gap of 2.5. The result is negative when the ball reaches into
    // the box.
    const btVector3 local = boxPose.invXform(roundPose.getOrigin());
    const btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 outside(std::max(std::fabs(local.x()) - half.x(), btScalar(0)),
                      std::max(std::fabs(local.y()) - half.y(), btScalar(0)),
                      std::max(std::fabs(local.z()) - half.z(), btScalar(0)));
    return outside.length() - reach;
}

bool IsRound(const btCollisionShape* s) {
    return s->getShapeType() == SPHERE_SHAPE_PROXYTYPE ||
           s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

}  // namespace

// Tells when the costly narrow test can be left out because the shapes are surely too far apart
// for a contact. Each estimate of the gap is a lower bound, so false only means that the full test
// has to run.
bool PhysicsWorld::ApartBeyondContact(const btBroadphasePair& pair, const btCollisionObject* a,
                                      const btCollisionObject* b) {
    if (!pair.m_algorithm) return false;  // its first test makes the algorithm and the manifold
    const btCollisionShape* shapeA = a->getCollisionShape();
    const btCollisionShape* shapeB = b->getCollisionShape();
    // Spheres and capsules among themselves have quick tests of their own; a box makes it GJK.
    const bool boxA = shapeA->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool boxB = shapeB->getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (!(boxA && (boxB || IsRound(shapeB))) && !(boxB && IsRound(shapeA))) return false;
    // Kept between calls so that its storage is reused, one per thread.
    thread_local btManifoldArray manifolds;
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    // A pair that still holds contact points must go through Bullet's test, which updates and
    // drops them; skipping it would leave old contacts standing. The single manifold also supplies
    // the breaking threshold below.
    if (manifolds.size() != 1 || manifolds[0]->getNumContacts() != 0) return false;
    btScalar gap = 0;
    if (boxA && boxB) {
        btVector3 minA, maxA, minB, maxB;
        shapeA->getAabb(a->getWorldTransform(), minA, maxA);
        shapeB->getAabb(b->getWorldTransform(), minB, maxB);
        // The widest separation along a world axis. Boxes lying diagonally to each other are
        // really further apart than this.
        for (int i = 0; i < 3; ++i)
            gap = std::max({gap, minB[i] - maxA[i], minA[i] - maxB[i]});
    } else if (boxA) {
        gap = GapFromBox(*static_cast<const btBoxShape*>(shapeA), a->getWorldTransform(), *shapeB,
                         b->getWorldTransform());
    } else {
        gap = GapFromBox(*static_cast<const btBoxShape*>(shapeB), b->getWorldTransform(), *shapeA,
                         a->getWorldTransform());
    }
    // Bullet makes contact points for shapes up to the breaking threshold apart, so the gap has to
    // be larger than that and not merely above zero.
    return gap > manifolds[0]->getContactBreakingThreshold() + kApartSlack;
}

// Bullet calls this in the step for each cached pair. The pair rules are asked again here because
// an entry in the cache may have been made before the rules changed.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!ObjectsInteract(a, b)) {
        FreeAlgorithm(pair, dispatcher);  // no stale contacts once a pair stops interacting
        return;
    }
    if (ApartBeyondContact(pair, a, b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Frees the contact algorithms of the object's pairs but leaves the pairs cached; the next step
// makes new ones for the current shape.
void PhysicsWorld::CleanPairs(btCollisionObject* o) {
    if (o && o->getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                                    dispatcher_.get());
}

// Sleeping objects are left out of Bullet's pass, as forced updates are switched off in the
// constructor, so they are boxed at once. For awake ones a flag will do, and any number of moves
// then costs one pass in SyncTransforms.
void PhysicsWorld::UpdateBox(btCollisionObject* o) {
    // Bullet re-boxes every awake object at the start of a step; a query between steps asks
    // for it (Raycast, OverlapSphere).
    if (o->isActive())
        boxesStale_ = true;
    else
        world_->updateSingleAabb(o);
}

// Taking the object out and adding it again gives it a new proxy with fresh layer stamps, and the
// filter is asked anew about all it overlaps. An object that isn't in the world is left alone.
void PhysicsWorld::Readd(btCollisionObject* o) {
    if (!o || !o->getBroadphaseHandle()) return;
    if (auto* rb = btRigidBody::upcast(o)) {
        world_->removeRigidBody(rb);
        world_->addRigidBody(rb, StampedLayers(rb), StampedReach(rb));
    } else {
        world_->removeCollisionObject(o);
        world_->addCollisionObject(o, StampedLayers(o), StampedReach(o));
    }
}

// A collider that belongs to a body has no proxy of its own, so the whole body is added again.
void PhysicsWorld::RefreshPairs(Collider& c) {
    if (c.object_ && c.inBulletWorld_) Readd(c.object_.get());
    if (c.memberOf_ && c.memberOf_->body_) Readd(c.memberOf_->body_.get());
}

void PhysicsWorld::RefreshAllPairs() {
    // Copied: re-adding reorders Bullet's object list.
    std::vector<btCollisionObject*> objects;
    btCollisionObjectArray& all = world_->getCollisionObjectArray();
    objects.reserve(static_cast<size_t>(all.size()));
    for (int i = 0; i < all.size(); ++i)
        objects.push_back(all[i]);
    for (btCollisionObject* o : objects)
        Readd(o);
}

// --- settings --------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 g) {
    // Bodies not built yet need nothing here; BuildBody ends up in ApplyBodySettings and reads
    // gravity_ then.
    gravity_ = g;
    for (Rigidbody* b : bodies_)
        if (b->body_) ApplyBodySettings(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        engine::Log::Error("IgnoreLayerCollision: layers must be between 0 and 31, got " +
                           std::to_string(layerA) + " and " + std::to_string(layerB));
        return;
    }
    uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    // Both rows are written to keep the table symmetric, which the filters rely on: ignoring 3 and
    // 5 clears bit 5 of row 3 and bit 3 of row 5.
    if (ignore) {
        layerCollides_[layerA] &= ~bitB;
        layerCollides_[layerB] &= ~bitA;
    } else {
        layerCollides_[layerA] |= bitB;
        layerCollides_[layerB] |= bitA;
    }
    // Pairs that were turned away are not in the cache, so every object is added again. This makes
    // the call costly in a full scene.
    RefreshAllPairs();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return !(layerCollides_[layerA] & (1u << layerB));
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        engine::Log::Error("IgnoreCollision needs two colliders");
        return;
    }
    if (a == b) return;
    uint64_t key = PairKey(a, b);
    if (ignore) {
        // Ignoring a pair twice changes nothing. Each ignored pair counts once on both colliders,
        // and the early return keeps the counts equal to the entries in the map.
        if (!ignoredPairs_.emplace(key, std::make_pair(a, b)).second) return;
        ++a->ignoreCount_;
        ++b->ignoreCount_;
    } else {
        if (!ignoredPairs_.erase(key)) return;
        --a->ignoreCount_;
        --b->ignoreCount_;
    }
    RefreshPairs(*a);
    RefreshPairs(*b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
    if (!a || !b || a == b) return false;
    return ignoredPairs_.count(PairKey(a, b)) > 0;
}

// The collider on the other side gets its count back as well. Both must still be alive, since both
// counts are written.
void PhysicsWorld::ForgetIgnores(Collider* c) {
    for (auto it = ignoredPairs_.begin(); it != ignoredPairs_.end();) {
        auto [a, b] = it->second;
        if (a == c || b == c) {
            --a->ignoreCount_;
            --b->ignoreCount_;
            it = ignoredPairs_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- membership ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
    // Only notes the collider; its Bullet shape and object come with the next Sync. A second call
    // does nothing.
    if (c->world_) return;
    c->world_ = this;
    c->cachedLayer_ = LayerOf(c);
    c->shapeDirty_ = true;
    colliders_.push_back(c);
    structureDirty_ = true;
}

// Detach must run while world_ still points here. Ignored pairs are left in place, so they hold
// again if the collider comes back; ForgetIgnores is what clears them.
void PhysicsWorld::Unregister(Collider* c) {
    if (c->world_ != this) return;
    Detach(*c);
    c->attachedBody_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    contacts_->Forget(c);
    c->world_ = nullptr;
}

// A solid and a trigger live in different slots, so the collider is taken apart and sorted in
// again at the next Sync. Its touching pairs are dropped without exit events.
void PhysicsWorld::OnColliderTypeChanged(Collider& c) {
    Detach(c);
    contacts_->Forget(&c);
    structureDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->world_) return;
    // The map holds one body per transform. A refused body keeps a null world_, so Unregister
    // later ignores it and leaves the first one alone.
    if (bodyByTransform_.count(b->transform())) {
        engine::Log::Error("'" + b->gameObject()->Name() +
                           "' has a second Rigidbody; only the first one is simulated");
        return;
    }
    b->world_ = this;
    b->needsBuild_ = true;
    bodies_.push_back(b);
    bodyByTransform_[b->transform()] = b;
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (b->world_ != this) return;
    // The constraints refer to the Bullet body and must be gone before it is freed.
    ReleaseJointsOf(*b);
    // Cleared by hand, since Detach would erase from members_ while this loop walks it. The loop
    // after it then drops the Bullet objects of attached triggers.
    for (Collider* c : b->members_) {
        c->slot_ = Collider::Slot::None;
        c->memberOf_ = nullptr;
    }
    b->members_.clear();
    for (Collider* c : colliders_)
        if (c->attachedBody_ == b) {
            Detach(*c);  // rebuilt at the next sync, under the pair rules of its new owner
            c->attachedBody_ = nullptr;
        }
    if (b->body_ && b->body_->isInWorld()) world_->removeRigidBody(b->body_.get());
    b->body_.reset();
    // The compound only points at shapes that the colliders own, so it must let go of them before
    // they can be freed.
    if (b->compound_)
        while (b->compound_->getNumChildShapes() > 0)
            b->compound_->removeChildShapeByIndex(b->compound_->getNumChildShapes() - 1);
    // A body that comes back later starts at rest, with no leftover forces or move targets.
    b->velocity_ = b->angularVelocity_ = Vector3::Zero();
    b->force_ = b->torque_ = b->angularAcceleration_ = Vector3::Zero();
    b->hasMovePosition_ = b->hasMoveRotation_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
    // ResolveStructure refills this list only at the next Sync; until then it must not hold a body
    // that may be destroyed.
    bodyOrder_.erase(std::remove(bodyOrder_.begin(), bodyOrder_.end(), b), bodyOrder_.end());
    bodyByTransform_.erase(b->transform());
    b->world_ = nullptr;
    structureDirty_ = true;
}

// The connected side's frame is not reset here, so a joint that was away comes back with the frame
// it first took.
void PhysicsWorld::Register(Joint* j) {
    if (j->world_) return;
    j->world_ = this;
    j->needsBuild_ = true;
    joints_.push_back(j);
}

void PhysicsWorld::Unregister(Joint* j) {
    if (j->world_ != this) return;
    DestroyConstraint(*j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
    j->world_ = nullptr;
}

// --- structure -------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindOwner(const Transform* t) const {
    // Starts at the object itself, so a body beside the collider wins over one further up. Only
    // registered bodies are in the map, so the search passes by a disabled one.
    for (; t; t = t->Parent()) {
        auto it = bodyByTransform_.find(t);
        if (it != bodyByTransform_.end()) return it->second;
    }
    return nullptr;
}

// Sorts colliders to their owners again, touching only those whose place has changed. Runs when
// something was registered or removed, or when the hierarchy's version has moved.
void PhysicsWorld::ResolveStructure() {
    structureDirty_ = false;
    hierarchyVersion_ = Transform::HierarchyVersion();
    for (Collider* c : colliders_) {
        Rigidbody* owner = FindOwner(c->transform());
        // A trigger under a body remembers it in attachedBody_ but never becomes a member of its
        // shape.
        Rigidbody* member = c->isTrigger_ ? nullptr : owner;
        Collider::Slot want = member ? Collider::Slot::Member : Collider::Slot::Own;
        bool changed = want != c->slot_ || member != c->memberOf_ ||
                       (want == Collider::Slot::Own && owner != c->attachedBody_);
        if (changed) {
            Detach(*c);  // a trigger that gained a body is re-added: its pair rules changed
            c->slot_ = want;
            if (member) {
                c->memberOf_ = member;
                // Members stay sorted by creation, so the order of a compound's children doesn't
                // depend on the order of enabling.
                auto& m = member->members_;
                m.insert(std::upper_bound(m.begin(), m.end(), c,
                                          [](const Collider* x, const Collider* y) {
                                              return x->serial_ < y->serial_;
                                          }),
                         c);
                member->needsBuild_ = true;
            }
        }
        c->attachedBody_ = owner;
    }
    for (Rigidbody* b : bodies_) {
        int depth = 0;
        for (const Transform* t = b->transform()->Parent(); t; t = t->Parent())
            ++depth;
        b->depth_ = depth;
    }
    // Parents come before their children, because writing a parent's pose also moves the
    // transforms below it. The serial number settles equal depths, so the order is the same on
    // each run.
    bodyOrder_ = bodies_;
    std::sort(bodyOrder_.begin(), bodyOrder_.end(), [](const Rigidbody* x, const Rigidbody* y) {
        return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->serial_ < y->serial_;
    });
}

// Takes the collider out of whatever Bullet object it is in and leaves it in no slot. The shape
// itself is kept, and EnsureShape reuses it if size and scale still fit.
void PhysicsWorld::Detach(Collider& c) {
    if (c.slot_ == Collider::Slot::Member && c.memberOf_) {
        Rigidbody& b = *c.memberOf_;
        b.members_.erase(std::remove(b.members_.begin(), b.members_.end(), &c), b.members_.end());
        if (b.body_ && c.shape_ && b.body_->getCollisionShape() == c.shape_.get()) {
            // The body is this very shape: it sits out until it is rebuilt.
            if (b.body_->isInWorld()) world_->removeRigidBody(b.body_.get());
            // The empty compound takes the shape's place, so the body never points at a shape its
            // collider may free.
            b.body_->setCollisionShape(b.compound_.get());
        } else if (b.compound_ && c.shape_) {
            b.compound_->removeChildShape(c.shape_.get());
            if (b.body_ && b.body_->isInWorld()) UpdateBox(b.body_.get());
        }
        b.memberLayers_ = MemberLayers(b);
        b.needsBuild_ = true;
    }
    // Out of the world first: Bullet keeps plain pointers to its objects.
    if (c.object_ && c.inBulletWorld_) world_->removeCollisionObject(c.object_.get());
    c.inBulletWorld_ = false;
    c.object_.reset();
    c.slot_ = Collider::Slot::None;
    c.memberOf_ = nullptr;
}

// Makes the shape afresh only when a dimension or the scale has changed. That frees the old shape,
// so BuildBody calls this with the body out of the world, and SyncOwnObject holds on to the old
// one until the new one is set.
void PhysicsWorld::EnsureShape(Collider& c) {
    Vector3 scale = c.transform()->LossyScale();
    if (c.shape_ && !c.shapeDirty_ && SameScale(scale, c.builtScale_)) return;
    c.shape_.reset(c.CreateShape(scale));
    c.shape_->setUserPointer(&c);
    c.builtScale_ = scale;
    c.shapeDirty_ = false;
}

void PhysicsWorld::EnsureBuilt() {
    // The version check catches objects given a new parent, which registers nothing but may change
    // a collider's owner.
    if (structureDirty_ || hierarchyVersion_ != Transform::HierarchyVersion()) ResolveStructure();
    for (Rigidbody* b : bodyOrder_)
        if (b->needsBuild_ || !b->body_) BuildBody(*b);
    for (Collider* c : colliders_)
        if (c->slot_ == Collider::Slot::Own && !c->object_) BuildOwnObject(*c);
}

// --- bodies ----------------------------------------------------------------------------------

uint32_t PhysicsWorld::MemberLayers(const Rigidbody& b) {
    uint32_t layers = 0;
    for (const Collider* m : b.members_)
        layers |= 1u << LayerOf(m);
    return layers;
}

// Builds the body, or rebuilds it in place when its colliders change: the same btRigidBody is kept
// and its velocity carried over. A new body starts with the velocity stored in velocity_ and
// angularVelocity_ before it existed.
void PhysicsWorld::BuildBody(Rigidbody& b) {
    const bool existed = b.body_ != nullptr;
    btVector3 linear = existed ? b.body_->getLinearVelocity() : ToBt(b.velocity_);
    btVector3 angular = existed ? b.body_->getAngularVelocity() : ToBt(b.angularVelocity_);
    if (existed && b.body_->isInWorld()) world_->removeRigidBody(b.body_.get());

    if (!b.compound_) b.compound_ = std::make_unique<btCompoundShape>(true, 4);
    btCompoundShape& compound = *b.compound_;
    // Emptied before EnsureShape may free any of these shapes, and from the end so that the
    // remaining indices stay valid.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    Transform* t = b.transform();
    const btTransform bodyPose = ToBt(t->Position(), t->Rotation());
    const btTransform toBody = bodyPose.inverse();
    for (Collider* m : b.members_) {
        EnsureShape(*m);
        // The rigid pose of the collider relative to the body, without scale, which is already
        // built into the shape.
        btTransform rel = toBody * ToBt(m->WorldCenter(), m->WorldRotation());
        m->memberPosition_ = FromBt(rel.getOrigin());
        m->memberRotation_ = FromBt(rel.getRotation());
        m->syncedVersion_ = m->transform()->Version();
    }
    b.memberLayers_ = MemberLayers(b);

    // Centre of mass and inertia of the colliders at uniform density.
    btCollisionShape* shape = &compound;
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia = btVector3(0.1f, 0.1f, 0.1f) * b.mass_;  // no colliders: a small ball
    if (b.members_.size() == 1 && b.members_[0]->gameObject() == b.gameObject()) {
        // One collider on the body's own object (a ragdoll bone): the body is that shape, its
        // frame the shape's, and no compound is needed.
        Collider& m = *b.members_[0];
        shape = m.shape_.get();
        principal = ToBt(m.memberPosition_, m.memberRotation_);
        shape->calculateLocalInertia(b.mass_, inertia);
        // No child of a compound: SyncBody skips a collider with a negative index.
        m.childIndex_ = -1;
    } else {
        std::vector<btScalar> masses;
        masses.reserve(b.members_.size());
        float totalVolume = 0;
        for (Collider* m : b.members_) {
            m->childIndex_ = compound.getNumChildShapes();
            compound.addChildShape(ToBt(m->memberPosition_, m->memberRotation_), m->shape_.get());
            masses.push_back(m->Volume(m->builtScale_));
            totalVolume += masses.back();
        }
        // Mass is shared out by volume: a body of mass 10 with colliders of volume 1 and 3 gives
        // them 2.5 and 7.5. With no volume at all the frame stays at the transform and the small
        // ball's inertia is used.
        if (totalVolume > 0) {
            for (btScalar& m : masses)
                m = b.mass_ * m / totalVolume;
            compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
            const btTransform toPrincipal = principal.inverse();
            // Bullet takes a body's origin for its centre of mass, so the children are moved to be
            // relative to the principal frame.
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                compound.updateChildTransform(i, toPrincipal * compound.getChildTransform(i),
                                              false);
            compound.recalculateLocalAabb();
        }
    }
    // Bullet reads an inertia of zero as one that can't be turned at all, so a small floor keeps
    // each axis free.
    const float minInertia = 1e-6f * b.mass_;
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] >= minInertia)) inertia[i] = minInertia;  // also catches NaN
    b.comLocal_ = FromBt(principal.getOrigin());
    b.principalRot_ = FromBt(principal.getRotation());
    b.principal_ = ToBt(b.comLocal_, b.principalRot_);
    b.toPrincipal_ = b.principal_.inverse();
    // Kept per unit of mass so that a new mass can be applied in ApplyBodySettings without
    // rebuilding. The mass must be above zero.
    b.inertiaPerMass_ = FromBt(inertia) / b.mass_;

    if (!existed) {
        btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, shape, inertia);
        info.m_friction = kFriction;
        info.m_restitution = 0;
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b);
        b.body_->setUserIndex(kBodyObject);
    } else {
        b.body_->setCollisionShape(shape);
    }
    b.body_->setCenterOfMassTransform(bodyPose * principal);
    b.syncedVersion_ = t->Version();
    b.needsBuild_ = false;
    ApplyBodyType(b);
    if (!b.isKinematic_) {
        b.body_->setLinearVelocity(ToBt(b.MaskLinear(FromBt(linear))));
        b.body_->setAngularVelocity(ToBt(b.MaskAngular(FromBt(angular))));
    }
    // From here on the Bullet body holds the velocity; the stored values served only until it was
    // built.
    b.velocity_ = b.angularVelocity_ = Vector3::Zero();
    ReleaseJointsOf(b);  // their frames depend on the centre of mass; rebuilt in this sync
}

// Switches the body between kinematic and dynamic. It leaves the world meanwhile, because Bullet
// files an object by its flags at the moment it is added.
void PhysicsWorld::ApplyBodyType(Rigidbody& b) {
    btRigidBody& rb = *b.body_;
    if (rb.isInWorld()) world_->removeRigidBody(&rb);
    rb.setFlags(BT_DISABLE_WORLD_GRAVITY);  // and no gyroscopic terms
    if (b.isKinematic_) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // Kept from falling asleep, so Bullet goes on boxing it and following its moves.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        // With both poses equal Bullet derives no velocity from the switch itself.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        b.force_ = b.torque_ = b.angularAcceleration_ = Vector3::Zero();
    } else {
        // The static flag goes too: setting a mass of zero for the kinematic case had turned it
        // on.
        rb.setCollisionFlags(rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                        btCollisionObject::CF_STATIC_OBJECT));
        rb.setMassProps(b.mass_, ToBt(b.inertiaPerMass_ * b.mass_));
        // The plain setter can't leave DISABLE_DEACTIVATION, so the state is forced.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
        b.hasMovePosition_ = b.hasMoveRotation_ = false;
    }
    rb.updateInertiaTensor();
    ApplyBodySettings(b);
    world_->addRigidBody(&rb, StampedLayers(&rb), StampedReach(&rb));
    // A joint between two kinematic bodies rests, so a change of type may switch it on or off.
    for (Joint* j : joints_)
        if (j->builtBody_ == &b || j->builtConnected_ == &b) UpdateJointEnabled(*j);
}

// Applies what can change without a rebuild: mass, frozen axes, gravity, damping and sleep limits.
// Needs body_ to exist.
void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
    btRigidBody& rb = *b.body_;
    if (!b.isKinematic_) {
        rb.setMassProps(b.mass_, ToBt(b.inertiaPerMass_ * b.mass_));
        rb.updateInertiaTensor();
    }
    using RC = RigidbodyConstraints;
    const RC c = b.constraints_;
    auto free = [c](RC flag) { return HasAll(c, flag) ? 0.0f : 1.0f; };
    rb.setLinearFactor(
        btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
    rb.setAngularFactor(
        btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
    // After the mass: Bullet keeps gravity as a force.
    rb.setGravity(b.useGravity_ && !b.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    // Bullet's damping depends on the length of the step, so Step calls this again when dt
    // changes.
    rb.setDamping(BulletDamping(b.drag_, dampingDt_), BulletDamping(b.angularDrag_, dampingDt_));
    rb.setSleepingThresholds(Rigidbody::kSleepLinearSpeed, Rigidbody::kSleepAngularSpeed);
    b.dampingDt_ = dampingDt_;
}

void PhysicsWorld::TeleportBody(Rigidbody& b, Vector3 position, Quaternion rotation) {
    if (!b.body_) return;
    btRigidBody& rb = *b.body_;
    btTransform com = ToBt(position, rotation) * PrincipalOf(b);
    // A pose that is the same within the tolerance returns early, so writing a transform without
    // moving it doesn't wake a sleeping body.
    if (SamePose(com, rb.getWorldTransform())) return;
    rb.setCenterOfMassTransform(com);
    rb.setInterpolationWorldTransform(com);  // a kinematic body gets no velocity from a jump
    if (!b.isKinematic_) rb.activate(true);
    if (rb.isInWorld()) UpdateBox(&rb);
}

// Brings one body up to date with its transform and its colliders. A changed size or scale needs a
// rebuild, which covers the rest; a mere move is passed on as it is.
void PhysicsWorld::SyncBody(Rigidbody& b) {
    for (Collider* m : b.members_) {
        if (m->shapeDirty_ || (m->transform()->Version() != m->syncedVersion_ &&
                               !SameScale(m->transform()->LossyScale(), m->builtScale_)))
            b.needsBuild_ = true;
    }
    if (b.needsBuild_ || !b.body_) {
        BuildBody(b);
        return;
    }
    Transform* t = b.transform();
    // FinishBodies records the version after writing a pose, so only changes from elsewhere count
    // as a teleport.
    if (t->Version() != b.syncedVersion_) {
        TeleportBody(b, t->Position(), t->Rotation());
        b.syncedVersion_ = t->Version();
    }
    // Colliders on child objects may move relative to the body (an animated part).
    bool moved = false;
    btTransform toBody = btTransform::getIdentity();
    bool haveToBody = false;
    for (Collider* m : b.members_) {
        unsigned version = m->transform()->Version();
        if (version == m->syncedVersion_) continue;
        m->syncedVersion_ = version;
        // A collider on the body's own object moves along with it, and one without a child index
        // is the body's whole shape.
        if (m->gameObject() == b.gameObject() || m->childIndex_ < 0) continue;
        if (!haveToBody) {
            toBody = ToBt(t->Position(), t->Rotation()).inverse();
            haveToBody = true;
        }
        btTransform rel = toBody * ToBt(m->WorldCenter(), m->WorldRotation());
        if (SamePose(rel, ToBt(m->memberPosition_, m->memberRotation_))) continue;
        m->memberPosition_ = FromBt(rel.getOrigin());
        m->memberRotation_ = FromBt(rel.getRotation());
        // Only the child's place changes. The centre of mass and inertia stay as BuildBody worked
        // them out, so a swinging part doesn't shift the balance.
        b.compound_->updateChildTransform(m->childIndex_, ToPrincipal(b) * rel, true);
        moved = true;
    }
    if (moved && b.body_->isInWorld()) UpdateBox(b.body_.get());
}

// --- own colliders ---------------------------------------------------------------------------

void PhysicsWorld::BuildOwnObject(Collider& c) {
    EnsureShape(c);
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    o.setUserPointer(&c);
    o.setUserIndex(kOwnObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found for a trigger, which is how its events arise, but the solver pushes
    // nothing.
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(kFriction);
    o.setRestitution(0);
    o.setWorldTransform(ToBt(c.WorldCenter(), c.WorldRotation()));
    // Triggers stay awake so they see sleeping bodies; static solids sleep, so a sleeping body
    // resting on one costs nothing.
    o.forceActivationState(c.isTrigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(&o, StampedLayers(&o), StampedReach(&o));
    c.inBulletWorld_ = true;
    c.syncedVersion_ = c.transform()->Version();
}

void PhysicsWorld::SyncOwnObject(Collider& c) {
    Transform* t = c.transform();
    unsigned version = t->Version();
    // The usual case for level geometry: nothing has changed, so a still collider costs one
    // comparison.
    if (version == c.syncedVersion_ && !c.shapeDirty_) return;
    if (c.shapeDirty_ || !SameScale(t->LossyScale(), c.builtScale_)) {
        // The old shape stays alive until the object points at the new one.
        std::unique_ptr<btCollisionShape> old = std::move(c.shape_);
        EnsureShape(c);
        c.object_->setCollisionShape(c.shape_.get());
        CleanPairs(c.object_.get());  // cached contact algorithms knew the old shape
    }
    c.object_->setWorldTransform(ToBt(c.WorldCenter(), c.WorldRotation()));
    UpdateBox(c.object_.get());
    c.syncedVersion_ = version;
}

// --- joints ----------------------------------------------------------------------------------

void PhysicsWorld::DestroyConstraint(Joint& j) {
    if (j.constraint_) {
        world_->removeConstraint(j.constraint_.get());
        j.constraint_.reset();
    }
    // Clears what was built but not the connected side's frame, so the joint is made again around
    // the same anchor.
    j.builtBody_ = j.builtConnected_ = nullptr;
    j.needsBuild_ = true;
}

void PhysicsWorld::ReleaseJointsOf(const Rigidbody& b) {
    for (Joint* j : joints_)
        if (j->builtBody_ == &b || j->builtConnected_ == &b) DestroyConstraint(*j);
}

// A joint to the world has no connected body, and then only its own body's type counts.
void PhysicsWorld::UpdateJointEnabled(Joint& j) {
    if (!j.constraint_) return;
    bool anyDynamic = (j.builtBody_ && !j.builtBody_->isKinematic_) ||
                      (j.builtConnected_ && !j.builtConnected_->isKinematic_);
    j.constraint_->setEnabled(anyDynamic);
}

// Makes the constraint if both bodies are ready. If not, needsBuild_ stays set and the next Sync
// tries again.
void PhysicsWorld::BuildJoint(Joint& j) {
    Rigidbody* own = j.GetComponent<Rigidbody>();
    // A body that exists but isn't registered is waited for in silence; a missing one is logged
    // once.
    if (!own || own->world_ != this) {
        if (!own && !j.reportedMissingBody_) {
            engine::Log::Error("The joint on '" + j.gameObject()->Name() +
                               "' needs a Rigidbody on the same object");
            j.reportedMissingBody_ = true;
        }
        return;  // retried every sync until the body is there
    }
    Rigidbody* other = j.connectedBody_.Get();
    if (j.hasConnectedBody_ && (!other || other->world_ != this)) return;  // waits for it
    if (other == own) {
        if (!j.reportedMissingBody_)
            engine::Log::Error("The joint on '" + j.gameObject()->Name() +
                               "' is connected to its own body");
        j.reportedMissingBody_ = true;
        return;
    }
    if (!own->body_ || (other && !other->body_)) return;

    Transform* tb = own->transform();
    const btTransform bodyB = ToBt(tb->Position(), tb->Rotation());
    // The body's pose carries no scale, so the anchor is scaled here: a local (0, 1, 0) on an
    // object of scale 2 lies 2 units away.
    const btTransform frameB(FrameRotation(j.axis_, j.SecondaryAxis()),
                             ToBt(Vector3::Scale(j.anchor_, tb->LossyScale())));
    // Taken from the pose just once. Taking it again at each rebuild would make whatever stretch
    // the joint has at that moment its new rest position.
    if (!j.connectedFrameKnown_) {
        btTransform world = bodyB * frameB;
        if (other) {
            Transform* ta = other->transform();
            // InverseTransformPoint takes the scale out, and the lossy scale below puts it back,
            // so the anchor follows a later change of the connected object's size.
            j.connectedAnchor_ = ta->InverseTransformPoint(FromBt(world.getOrigin()));
            j.connectedRotation_ =
                (Quaternion::Inverse(ta->Rotation()) * FromBt(world.getRotation())).Normalized();
        } else {
            j.connectedAnchor_ = FromBt(world.getOrigin());
            j.connectedRotation_ = FromBt(world.getRotation());
        }
        j.connectedFrameKnown_ = true;
    }
    btTransform frameInA;
    if (other) {
        btTransform frameA(
            ToBt(j.connectedRotation_),
            ToBt(Vector3::Scale(j.connectedAnchor_, other->transform()->LossyScale())));
        frameInA = ToPrincipal(*other) * frameA;
    } else {
        frameInA = ToBt(j.connectedAnchor_, j.connectedRotation_);
    }
    btTransform frameInB = ToPrincipal(*own) * frameB;
    // Bullet's shared fixed body sits at the origin without mass, so a world frame serves as its
    // local frame.
    btRigidBody& rbA = other ? *other->body_ : btTypedConstraint::getFixedBody();
    j.constraint_.reset(j.CreateConstraint(rbA, *own->body_, frameInA, frameInB));
    // The second argument asks whether to switch off collisions between the joined bodies, hence
    // the negation.
    world_->addConstraint(j.constraint_.get(), !j.enableCollision_);
    j.builtBody_ = own;
    j.builtConnected_ = other;
    j.needsBuild_ = false;
    UpdateJointEnabled(j);
}

// --- syncing and stepping --------------------------------------------------------------------

void PhysicsWorld::Sync() {
    // The order matters: owners and Bullet objects first, then poses, then layers, and joints
    // last, because they need finished bodies and a rebuilt body has just dropped its own.
    EnsureBuilt();
    for (Rigidbody* b : bodyOrder_)
        SyncBody(*b);
    for (Collider* c : colliders_) {
        if (c->slot_ == Collider::Slot::Own && c->object_) SyncOwnObject(*c);
        // Layer changes are found by comparing with the cached value. The body's layer set is
        // brought up to date before RefreshPairs, which stamps it on the new proxy.
        int layer = LayerOf(c);
        if (layer != c->cachedLayer_) {
            c->cachedLayer_ = layer;
            if (c->memberOf_) c->memberOf_->memberLayers_ = MemberLayers(*c->memberOf_);
            RefreshPairs(*c);  // pairs are judged again under the new layer
        }
    }
    for (Joint* j : joints_)
        if (j->needsBuild_) BuildJoint(*j);
}

// Does nothing during a step, when adding or removing objects would disturb Bullet at work.
void PhysicsWorld::SyncTransforms() {
    if (stepping_) return;
    Sync();
    if (boxesStale_) {
        world_->updateAabbs();
        boxesStale_ = false;
    }
}

// Hands over what was asked of the bodies since the last step and notes the state that
// FinishBodies compares with or restores.
void PhysicsWorld::PrepareBodies(float dt) {
    for (Rigidbody* b : bodyOrder_) {
        btRigidBody& rb = *b->body_;
        if (b->isKinematic_) {
            if (b->hasMovePosition_ || b->hasMoveRotation_) {
                btTransform current = rb.getWorldTransform();
                btTransform pose = current * ToPrincipal(*b);
                // A target for only one of position and rotation keeps the other as it is now.
                Vector3 p = b->hasMovePosition_ ? b->movePosition_ : FromBt(pose.getOrigin());
                Quaternion q = b->hasMoveRotation_ ? b->moveRotation_ : FromBt(pose.getRotation());
                // Bullet derives the kinematic velocity from the interpolation pose.
                rb.setInterpolationWorldTransform(current);
                rb.setWorldTransform(ToBt(p, q) * PrincipalOf(*b));
            }
            continue;
        }
        if (!IsZero(b->force_) || !IsZero(b->torque_)) {
            rb.applyCentralForce(ToBt(b->force_));
            rb.applyTorque(ToBt(b->torque_));
            rb.activate(true);
        }
        // Added straight to the velocity, as it ignores mass: 10 rad/s² over a step of 0.02 adds
        // 0.2 rad/s.
        if (!IsZero(b->angularAcceleration_)) {
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  ToBt(b->MaskAngular(b->angularAcceleration_ * dt)));
            rb.activate(true);
        }
        // Forces last for one step; they must be asked for again before the next.
        b->force_ = b->torque_ = b->angularAcceleration_ = Vector3::Zero();
        b->preStepVelocity_ = FromBt(rb.getLinearVelocity());
        b->preStepCom_ = FromBt(rb.getWorldTransform().getOrigin());
        // Read back only for a frozen rotation (FinishBodies); working a quaternion out of the
        // basis for every body each step is not free.
        if (HasAll(b->constraints_, RigidbodyConstraints::FreezeRotation))
            b->preStepRotation_ = FromBt(rb.getWorldTransform().getRotation());
        // A body that falls asleep during the step has still moved in it, so being awake before
        // the step is enough for its pose to be written back.
        b->activeBeforeStep_ = rb.isActive();
    }
}

// Writes the results back to the transforms and records their versions, so that the next Sync
// doesn't take them for moves made by the game.
void PhysicsWorld::FinishBodies() {
    using RC = RigidbodyConstraints;
    for (Rigidbody* b : bodyOrder_) {
        btRigidBody& rb = *b->body_;
        Transform* t = b->transform();
        if (b->isKinematic_) {
            b->preStepVelocity_ = FromBt(rb.getLinearVelocity());
            // A kinematic body without a target follows its transform, so there is nothing to
            // write back.
            if (b->hasMovePosition_ || b->hasMoveRotation_) {
                btTransform pose = rb.getWorldTransform() * ToPrincipal(*b);
                WritePose(t, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
                b->syncedVersion_ = t->Version();
                b->hasMovePosition_ = b->hasMoveRotation_ = false;
            }
            continue;
        }
        if (!b->activeBeforeStep_ && !rb.isActive()) continue;  // slept through the step
        btTransform com = rb.getWorldTransform();
        if (b->constraints_ != RC::None) {
            // Frozen axes hold exactly, whatever the solver's rounding did.
            btVector3 origin = com.getOrigin();
            if (HasAll(b->constraints_, RC::FreezePositionX)) origin.setX(b->preStepCom_.x);
            if (HasAll(b->constraints_, RC::FreezePositionY)) origin.setY(b->preStepCom_.y);
            if (HasAll(b->constraints_, RC::FreezePositionZ)) origin.setZ(b->preStepCom_.z);
            com.setOrigin(origin);
            if (HasAll(b->constraints_, RC::FreezeRotation))
                com.setRotation(ToBt(b->preStepRotation_));
            // The corrected pose goes back into Bullet too, otherwise the drift would return with
            // the next step.
            rb.setCenterOfMassTransform(com);
            rb.setLinearVelocity(ToBt(b->MaskLinear(FromBt(rb.getLinearVelocity()))));
            rb.setAngularVelocity(ToBt(b->MaskAngular(FromBt(rb.getAngularVelocity()))));
        }
        btVector3 w = rb.getAngularVelocity();
        float maxW = b->maxAngularVelocity_;
        // Shortened without changing direction: a spin of 30 under a limit of 7 is multiplied by
        // 7/30. It takes effect from the next step, since this pose is already worked out.
        if (w.length2() > maxW * maxW) rb.setAngularVelocity(w * (maxW / w.length()));
        btTransform pose = com * ToPrincipal(*b);
        WritePose(t, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b->syncedVersion_ = t->Version();
    }
}

// Advances the world by exactly one step of dt. A dt of zero, below zero or NaN does nothing.
void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    if (stepping_ || contacts_->Delivering()) {
        engine::Log::Error("Physics can't step from inside a physics step or callback");
        return;
    }
    stepping_ = true;
    Sync();
    // Damping was worked out for the old step length, so all built bodies get their settings
    // again. With a steady dt this runs once.
    if (dt != dampingDt_) {
        dampingDt_ = dt;
        for (Rigidbody* b : bodies_)
            if (b->body_) ApplyBodySettings(*b);
    }
    // A Bullet global, set before each step because the whole process shares it.
    gDeactivationTime = Rigidbody::kTimeToSleep;
    PrepareBodies(dt);
    filter_->stampsCurrent = true;
    // With zero substeps Bullet takes dt as a single step, without cutting it up or saving a
    // remainder.
    world_->stepSimulation(dt, 0, dt);
    filter_->stampsCurrent = false;
    boxesStale_ = true;  // bodies moved after Bullet boxed them
    FinishBodies();
    // Cleared before the callbacks so that they can run queries, which sync first. A Step from a
    // callback is still refused through Delivering.
    stepping_ = false;
    contacts_->Collect(*dispatcher_);
    contacts_->Deliver();
}

// --- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           RaycastHit* hit, QueryTriggerInteraction triggers) {
    // Refuses a direction too short to normalize and a distance that is zero, negative or NaN.
    if (direction.SqrMagnitude() < 1e-12f || !(maxDistance > 0)) return false;
    SyncTransforms();
    float length = std::min(maxDistance, kMaxRayLength);
    Vector3 dir = direction.Normalized();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(layerMask, triggers);
    world_->rayTest(from, to, cb);
    if (!cb.collider) return false;
    if (hit) {
        // The fraction is measured along the ray actually cast, so a hit at 0.25 of a length of 40
        // is 10 away.
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = origin + dir * hit->distance;
        btVector3 n = cb.normal;
        // Should Bullet give no usable normal, the one facing back along the ray is used.
        hit->normal = n.length2() > 0 ? FromBt(n.normalized()) : -dir;
        hit->collider = cb.collider;
        hit->rigidbody = cb.collider->attachedBody_;
        hit->transform = cb.collider->transform();
    }
    return true;
}

// Finds candidates by their boxes, then tests each collider exactly. A radius of zero asks which
// colliders hold the point; a negative or NaN radius finds nothing.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    SyncTransforms();
    struct Gather : public btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } gather;
    btVector3 r(radius, radius, radius);
    broadphase_->aabbTest(ToBt(center) - r, ToBt(center) + r, gather);
    auto consider = [&](Collider* c) {
        if (!(static_cast<uint32_t>(layerMask) & (1u << LayerOf(c)))) return;
        if (c->isTrigger_ && triggers == QueryTriggerInteraction::Ignore) return;
        // ClosestPoint returns the centre itself when it lies inside the shape, a distance of
        // zero, so a collider enclosing the whole sphere counts too.
        if ((c->ClosestPoint(center) - center).SqrMagnitude() <= radius * radius) out.push_back(c);
    };
    for (const btCollisionObject* o : gather.objects) {
        if (o->getUserIndex() == kOwnObject)
            consider(static_cast<Collider*>(o->getUserPointer()));
        else if (o->getUserIndex() == kBodyObject)
            for (Collider* c : static_cast<const Rigidbody*>(o->getUserPointer())->members_)
                consider(c);
    }
    // The broadphase gives no useful order; sorting by creation makes results repeatable and puts
    // equal entries side by side for unique.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace physics
