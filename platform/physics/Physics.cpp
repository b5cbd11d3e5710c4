/*
 * Forwards each static call to the PhysicsWorld of the current runtime and keeps no state of its
 * own. The world is looked up anew per call, so callers follow a change of runtime without doing
 * anything.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace physics {

PhysicsWorld& Physics::World() {
    // Unlike PhysicsWorld::Find(), this makes no HasCurrent() check, so a runtime must be current
    // before the first call.
    return PhysicsWorld::Current();
}

engine::Vector3 Physics::Gravity() {
    return World().Gravity();
}

void Physics::SetGravity(engine::Vector3 g) {
    World().SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return World().GetIgnoreCollision(a, b);
}

bool Physics::Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                      int layerMask, RaycastHit* hit, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(engine::Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() {
    // Returns without effect during a step, because the world has synced already by then.
    World().SyncTransforms();
}

}  // namespace physics
