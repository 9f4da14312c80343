// The physics world of one engine: Bullet behind the engine's vocabulary. Made on first use as a facility of
// the running engine; each fixed step syncs moved transforms into it, steps it once, writes moved bodies back
// to their transforms, breaks overloaded joints and delivers trigger and collision events to components.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/app/EngineSystem.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class CharacterController;
class Engine;
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;

// A hit of a character's sweep, or a collider it overlaps.
struct ControllerContact {
    Collider* collider = nullptr;
    Vector3 normal;        // away from the collider, towards the character
    float distance = 0.f;  // along the sweep; the penetration depth for overlaps
};

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The running engine's world, made on first use. A game makes it at boot: making it clears and touches
    // Bullet's pools, some milliseconds no frame of play should carry.
    static PhysicsWorld& current();
    static PhysicsWorld& prepare(Engine& engine);

    void fixedStep(float step) override;

    Vector3 gravity() const;
    void setGravity(Vector3 gravity);
    int solverIterations() const;
    void setSolverIterations(int iterations);
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    uint32_t collisionMask(int layer) const;
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    int64_t stepCount() const { return stepCount_; }
    // Wall time spent inside Bullet's own step since the world was made, to weigh the layer's cost against it.
    double bulletStepSeconds() const { return bulletStepSeconds_; }
    // Wall time spent in the queries themselves (tree walks, narrow tests and sweeps, the sync before them left
    // out), the other half of the work the layer exists to hand to Bullet.
    double bulletQuerySeconds() const { return bulletQuerySeconds_; }

    // Brings the world up to date with the scene: shapes, bodies and joints that changed, and moved transforms.
    // Steps and queries do it themselves.
    void syncTransforms();
    // Only the structural part of a sync: new, removed and changed colliders, bodies and joints.
    void applyChanges() { rebuild(); }

    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit);
    // Every collider along the ray once, nearest first; returns how many were written (at most the buffer size).
    int raycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, std::span<RaycastHit> out);
    int overlapSphere(Vector3 center, float radius, uint32_t layerMask, std::span<Collider*> out);
    bool checkSphere(Vector3 center, float radius, uint32_t layerMask);
    // Every collider a capsule (end sphere centres p1 and p2) meets when swept along `direction`, including those it
    // overlaps where it starts (distance 0, normal against the sweep), nearest first.
    int capsuleCastAll(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance, uint32_t layerMask,
                       std::span<RaycastHit> out);

    // Registration by the physics components' hooks.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void jointChanged(Joint& joint);

    // The character controller's collide-and-slide.
    bool sweepController(CharacterController& controller, Vector3 from, Vector3 motion, ControllerContact& hit);
    int controllerOverlaps(CharacterController& controller, Vector3 at, std::span<ControllerContact> out);
    void placeController(CharacterController& controller);

    // Whether two colliders' own layers collide (for colliders of one compound body).
    static bool childLayersCollide(const Collider& a, const Collider& b);

    struct Native;

private:
    static void onLayerChanged(GameObject& object);
    int raycastImpl(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, std::span<RaycastHit> out,
                    bool nearestOnly);
    void layerChanged(GameObject& object);
    void rebuild();
    void markCollidersBelow(Transform& transform);
    void syncPoses();
    void writeBack();
    void rebuildJoint(Joint& joint);
    void updateJoints(float step);
    void breakJoint(Joint& joint);
    void checkBrokenJoints();
    void collectContacts();
    void deliverEvents();
    // Adds the time since `start` to the queries' total.
    void queryTook(std::chrono::steady_clock::time_point start);

    std::unique_ptr<Native> native_;
    bool queriesHitTriggers_ = true;
    int64_t stepCount_ = 0;
    double bulletStepSeconds_ = 0.0;
    double bulletQuerySeconds_ = 0.0;
};

}  // namespace eng
