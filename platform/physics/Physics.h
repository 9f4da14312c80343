// The game's face of the physics world: settings, the layer matrix and queries, all on the running engine's world.
// Query results go into the caller's buffer; nothing is allocated per query.
#pragma once

#include <limits>
#include <span>

#include "platform/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;

class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    static PhysicsWorld& world();
    static Vector3 gravity();
    static void setGravity(Vector3 gravity);
    static int solverIterations();
    static void setSolverIterations(int iterations);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    static void syncTransforms();

    static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = ALL_LAYERS);
    static int raycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                          float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS);
    static int overlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                             uint32_t layerMask = ALL_LAYERS);
    static bool checkSphere(Vector3 center, float radius, uint32_t layerMask = ALL_LAYERS);
    static int capsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                              std::span<RaycastHit> results, float maxDistance = INFINITE_DISTANCE,
                              uint32_t layerMask = ALL_LAYERS);
};

}  // namespace eng
