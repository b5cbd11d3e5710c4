#pragma once

#include <limits>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace physics {

class Collider;
class PhysicsWorld;

// Global physics settings and queries, on the current runtime's world.
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static PhysicsWorld& World();

    // World gravity (default (0, -9.81, 0)); kept across scene loads.
    static engine::Vector3 Gravity();
    static void SetGravity(engine::Vector3 g);

    // 32 layers, all colliding with each other until told otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // One pair of colliders; kept until either collider is destroyed.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // Nearest collider along the ray within maxDistance whose layer is in layerMask. A ray that
    // starts inside a collider does not hit that collider.
    static bool Raycast(engine::Vector3 origin, engine::Vector3 direction,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        RaycastHit* hit = nullptr,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        engine::Vector3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Pushes transform changes into the simulation now (queries and steps do it themselves).
    static void SyncTransforms();
};

}  // namespace physics
