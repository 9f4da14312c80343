/*
 * Forwards static calls to the current physics world and holds no state of its own. The world is
 * looked up again on each call, so a setting or query goes to whichever world is current at that
 * moment. The query wrappers also reorder arguments: here the result buffer comes before the
 * defaulted distance and mask, while the world takes it last.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace eng {

PhysicsWorld& Physics::world() { return PhysicsWorld::current(); }
Vector3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(Vector3 gravity) { world().setGravity(gravity); }
int Physics::solverIterations() { return world().solverIterations(); }
void Physics::setSolverIterations(int iterations) { world().setSolverIterations(iterations); }
// The world records which layers do collide, so the flag is inverted on the way in and again in
// getIgnoreLayerCollision(): ignore = true stores false, and reading it back gives true.
void Physics::ignoreLayerCollision(int a, int b, bool ignore) { world().setLayersCollide(a, b, !ignore); }
bool Physics::getIgnoreLayerCollision(int a, int b) { return !world().layersCollide(a, b); }
bool Physics::queriesHitTriggers() { return world().queriesHitTriggers(); }
void Physics::setQueriesHitTriggers(bool hit) { world().setQueriesHitTriggers(hit); }
void Physics::syncTransforms() { world().syncTransforms(); }

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return world().raycast(origin, direction, maxDistance, layerMask, hit);
}
int Physics::raycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                        uint32_t layerMask) {
    return world().raycastAll(origin, direction, maxDistance, layerMask, results);
}
int Physics::overlapSphere(Vector3 center, float radius, std::span<Collider*> results, uint32_t layerMask) {
    return world().overlapSphere(center, radius, layerMask, results);
}
bool Physics::checkSphere(Vector3 center, float radius, uint32_t layerMask) {
    return world().checkSphere(center, radius, layerMask);
}
int Physics::capsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                            std::span<RaycastHit> results, float maxDistance, uint32_t layerMask) {
    return world().capsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, results);
}

}  // namespace eng
