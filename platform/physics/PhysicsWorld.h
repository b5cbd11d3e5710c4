#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/System.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class btBroadphasePair;
struct btBroadphaseProxy;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btTransform;
struct btDispatcherInfo;

namespace engine {
class Transform;
}

namespace physics {

class Collider;
class ContactTracker;
class Joint;
class Rigidbody;

// The rigid-body world of one runtime, a frame system (Runtime::EnsureSystem<PhysicsWorld>()).
// Colliders, bodies and joints join it when enabled and leave it when disabled or destroyed.
//
// Each fixed step (OnFixedStep, after every FixedUpdate):
//   1. sync: pending colliders and bodies are built; kinematic bodies and static and trigger
//      colliders take their transforms' poses (and lossy scale); dynamic bodies whose transform
//      was set are teleported there;
//   2. forces added since the last step are applied and Bullet advances exactly dt, in one step;
//   3. dynamic bodies write their poses to their transforms, parents before children;
//   4. callbacks, in this order, each list ordered by the pair's creation order: trigger exits,
//      trigger enters, collision enters. Each goes to every component of the collider's object
//      and of its attached body's object (disabled components included).
// Pairs: a trigger reports every collider it starts or stops overlapping; solid colliders report
// a collision enter when at least one side is a dynamic body. Pairs where neither side belongs
// to a body (static against static) report nothing, and a body never meets its own colliders
// or triggers. A collider that is disabled or destroyed ends its overlaps silently; enabled
// again it gets fresh enters. Same inputs give the same results, bit for bit.
class PhysicsWorld final : public engine::System {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime, created on first use.
    static PhysicsWorld& Current();
    // The current runtime's world if it has one.
    static PhysicsWorld* Find();

    void OnFixedStep(float dt) override { Step(dt); }
    void Step(float dt);
    // Pushes transform changes into the simulation now (queries do this themselves).
    void SyncTransforms();

    engine::Vector3 Gravity() const { return gravity_; }
    void SetGravity(engine::Vector3 g);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    bool GetIgnoreCollision(const Collider* a, const Collider* b) const;

    bool Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                 int layerMask, RaycastHit* hit, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(engine::Vector3 center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    // What the world holds, for tests and the debug panel.
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int JointCount() const { return static_cast<int>(joints_.size()); }
    int BulletObjectCount() const;      // collision objects inside Bullet
    int BulletConstraintCount() const;  // joints holding inside Bullet
    int TouchingPairCount() const;      // overlapping trigger pairs and touching solid pairs
    int BroadphasePairCount() const;    // pairs whose boxes overlap (candidates for contact)
    int ManifoldCount() const;          // pairs with contact points Bullet keeps

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class ContactTracker;
    struct BroadphaseFilter;
    struct RayCallback;

    // --- membership ---
    void Register(Collider* c);
    void Unregister(Collider* c);
    void OnColliderTypeChanged(Collider& c);
    void ForgetIgnores(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void Register(Joint* j);
    void Unregister(Joint* j);

    // --- building and syncing ---
    void Sync();
    void EnsureBuilt();
    void ResolveStructure();
    Rigidbody* FindOwner(const engine::Transform* t) const;
    void Detach(Collider& c);
    void EnsureShape(Collider& c);
    void BuildBody(Rigidbody& b);
    void ApplyBodyType(Rigidbody& b);
    void ApplyBodySettings(Rigidbody& b);
    void SyncBody(Rigidbody& b);
    void TeleportBody(Rigidbody& b, engine::Vector3 position, engine::Quaternion rotation);
    void BuildOwnObject(Collider& c);
    void SyncOwnObject(Collider& c);
    void UpdateBox(btCollisionObject* o);
    void CleanPairs(btCollisionObject* o);
    void Readd(btCollisionObject* o);
    void RefreshPairs(Collider& c);
    void RefreshAllPairs();
    void BuildJoint(Joint& j);
    void DestroyConstraint(Joint& j);
    void UpdateJointEnabled(Joint& j);
    void ReleaseJointsOf(const Rigidbody& b);

    // --- stepping ---
    void PrepareBodies(float dt);
    void FinishBodies();

    // --- pair rules ---
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    // Pairs stay in the broadphase while their fattened boxes meet, and Bullet tests each of
    // them every step. Two convex shapes whose boxes are further apart than the contact breaking
    // threshold of their empty manifold get no contact point from that test: every one of
    // Bullet's convex algorithms adds points only that close and keeps no other state, so the
    // test is skipped. Compound pairs always run: they keep child algorithms by box overlap.
    static bool ApartBeyondContact(const btBroadphasePair& pair, const btCollisionObject* a,
                                   const btCollisionObject* b);
    static bool ChildShapesInteract(const btCollisionShape* a, const btCollisionShape* b);
    static bool ObjectsInteract(const btCollisionObject* a, const btCollisionObject* b);
    // What an object's broadphase proxy carries for the pair filter, stamped as it enters Bullet:
    // the layers of its colliders and the layers those collide with. Whatever changes them
    // re-adds the object, by the next sync at the latest.
    static int StampedLayers(const btCollisionObject* o);
    static int StampedReach(const btCollisionObject* o);
    static bool StampsHold(const btBroadphaseProxy* p);  // checked in debug builds
    static bool CollidersInteract(const Collider* a, const Collider* b);
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static int LayerOf(const Collider* c);
    static uint32_t MemberLayers(const Rigidbody& b);
    // The centre-of-mass frame of a body relative to its transform, and its inverse.
    static const btTransform& PrincipalOf(const Rigidbody& b);
    static const btTransform& ToPrincipal(const Rigidbody& b);
    static uint64_t PairKey(const Collider* a, const Collider* b);

    // Bullet, in construction order (destroyed in reverse).
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<BroadphaseFilter> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;

    engine::Vector3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, kLayerCount> layerCollides_;  // bit b of [a]: layers a and b collide
    std::unordered_map<uint64_t, std::pair<Collider*, Collider*>> ignoredPairs_;

    std::vector<Rigidbody*> bodies_;     // registration order
    std::vector<Rigidbody*> bodyOrder_;  // parents before children
    std::vector<Collider*> colliders_;   // registration order
    std::vector<Joint*> joints_;
    std::unordered_map<const engine::Transform*, Rigidbody*> bodyByTransform_;
    bool structureDirty_ = true;
    unsigned hierarchyVersion_ = 0;
    float dampingDt_ = 0.02f;
    bool stepping_ = false;
    bool boxesStale_ = false;  // an awake object moved since Bullet last boxed it
};

}  // namespace physics
