// Private to platform/physics: the Bullet objects behind colliders, bodies, joints and the world, and the
// conversions between the engine's math and Bullet's. Never included by a public header.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Object.h"

namespace eng {

// The engine's floats go to Bullet unchanged: the library must be the single-precision build.
static_assert(std::is_same_v<btScalar, float>, "Bullet must be built and included in single precision");

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(Vector3 p, Quaternion q) { return btTransform(toBt(q), toBt(p)); }

// What a Bullet object's user index says it stands for.
constexpr int USER_BODY = 1;
constexpr int USER_COLLIDER = 2;

struct ColliderNative {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders, triggers and controllers
    Rigidbody* body = nullptr;                  // the body whose compound holds the shape
    bool inWorld = false;                       // own object added to the Bullet world
    bool inCompound = false;                    // a child shape of its body's compound
    bool dirty = true;
    int group = 0;
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale;
};

struct BodyNative {
    btCompoundShape compound{false, 4};
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;  // in compound order
    Vector3 comOffset;                // from the object's origin to the centre of mass, in the object's rotated frame
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale;
    btVector3 preLinear{0, 0, 0};  // velocities before the current step, for contact relative velocities
    btVector3 preAngular{0, 0, 0};
    btVector3 preCenter{0, 0, 0};
    Vector3 pendingAngularAcceleration;
    bool inWorld = false;
    bool dirty = true;
    int group = 0;

    BodyNative() { children.reserve(8); }

    // Back to a fresh body's state, keeping the compound and the list's storage: a destroyed body drops its
    // Bullet objects at once without a new native taken from the heap.
    void release() {
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        body.reset();
        children.clear();
        comOffset = lastPosition = lastScale = pendingAngularAcceleration = Vector3{};
        lastRotation = Quaternion{};
        preLinear = preAngular = preCenter = btVector3(0, 0, 0);
        inWorld = false;
        dirty = true;
        group = 0;
    }
};

struct JointNative {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    Handle<Rigidbody> a, b;
    bool haveFrames = false;
    bool hadConnected = false;  // the frames were taken against a connected body
    Vector3 connectedAnchor;    // in the connected object's local space, or in world space without one
    Quaternion frameInConnected;
    bool inWorld = false;
    bool dirty = true;
};

// One touching pair of colliders, keyed by their ids so that lists can be merged.
struct ContactPair {
    uint64_t keyA = 0, keyB = 0;
    uint32_t order = 0;  // among the points of one step, so that the first point of a pair wins its data
    Handle<Collider> a, b;
    // The Bullet objects the pair was found between; only read while no object has left the world since.
    const btCollisionObject* objectA = nullptr;
    const btCollisionObject* objectB = nullptr;
    bool trigger = false;
    Vector3 point;
    Vector3 normal;            // from b towards a
    Vector3 relativeVelocity;  // of b relative to a at the point
    bool operator<(const ContactPair& o) const {
        if (keyA != o.keyA) return keyA < o.keyA;
        return keyB != o.keyB ? keyB < o.keyB : order < o.order;
    }
    bool before(const ContactPair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    bool sameAs(const ContactPair& o) const { return keyA == o.keyA && keyB == o.keyB; }
};

struct PendingEvent {
    ContactPair pair;
    bool enter = true;
};

// Bullet's pools of contact manifolds and collision algorithms, made and touched whole with the world: a
// played round peaks at about 300 of each, and a floor of furnished rooms with every prop awake needs some
// thousands. Past them Bullet takes each one from the heap.
constexpr int MANIFOLD_POOL_SIZE = 4096;
constexpr int ALGORITHM_POOL_SIZE = 4096;

inline btDefaultCollisionConstructionInfo collisionConstructionInfo() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = MANIFOLD_POOL_SIZE;
    info.m_defaultMaxCollisionAlgorithmPoolSize = ALGORITHM_POOL_SIZE;
    return info;
}

// The busiest step a long run of rounds meets (a blast among the most pieces yet) may come late, and the lists
// that grow to it never shrink: made as large at the start as 200 rounds in a row grew them, they hold it
// without growing in play.
constexpr int SOLVER_CONTACTS = 2048;
constexpr int SOLVER_BODIES = 512;
constexpr size_t CONTACT_PAIRS = 1024;
constexpr size_t CONTACT_EVENTS = 512;

// Bullet's solver with its working lists made large at the start.
class PreparedSolver : public btSequentialImpulseConstraintSolver {
public:
    PreparedSolver() {
        m_tmpSolverBodyPool.reserve(SOLVER_BODIES);
        m_tmpSolverContactConstraintPool.reserve(SOLVER_CONTACTS);
        m_tmpSolverContactFrictionConstraintPool.reserve(SOLVER_CONTACTS);
        m_orderTmpConstraintPool.reserve(SOLVER_CONTACTS);
        m_orderFrictionConstraintPool.reserve(SOLVER_CONTACTS);
    }
};

struct PhysicsWorld::Native {
    btDefaultCollisionConfiguration config{collisionConstructionInfo()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    PreparedSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    uint32_t layerMasks[LAYER_COUNT] = {};
    std::vector<ContactPair> pairs, previous, carried, merged;
    std::vector<PendingEvent> events;
    btNodeStack nodeStack;                       // reused by every overlap query
    std::vector<btCollisionObject*> candidates;  // objects whose bounds meet a query's
    float lastStep = 0.02f;
    uint64_t syncedChanges = ~0ull;  // the transforms' change count when poses were last compared
    // The change count at the end of the last comparison itself (a write-back moves only the one above): a
    // transform whose pose has not changed since was found in step then and still is.
    uint64_t comparedChanges = ~0ull;
    // Grows whenever an object leaves the world (its manifolds go with it): the contacts are then gathered whole.
    uint64_t removals = 0;
    uint64_t removalsAtCollect = ~0ull;
    bool dirty = true;

    Native() {
        for (uint32_t& m : layerMasks) m = ALL_LAYERS;
        // A round with its pools of pieces and coins out peaks at some hundreds of each.
        colliders.reserve(2048);
        bodies.reserve(1024);
        joints.reserve(32);
        pairs.reserve(CONTACT_PAIRS);
        previous.reserve(CONTACT_PAIRS);
        carried.reserve(CONTACT_PAIRS);
        merged.reserve(CONTACT_PAIRS);
        events.reserve(CONTACT_EVENTS);
        nodeStack.reserve(256);
        candidates.reserve(512);
    }
};

// A Bullet object's second user index holds the first step whose collision pass sees it where it now is. Made,
// teleported or moved by the solver in this step: its manifolds are read again; still for two steps (a sleeping
// body, a static collider nobody moved): its manifolds hold what they held, and so do its contacts.
inline void markMoved(btCollisionObject& o, int64_t stepCount) { o.setUserIndex2(static_cast<int>(stepCount + 1)); }
inline bool stayedStill(const btCollisionObject& o, int64_t stepCount) {
    if (static_cast<int>(stepCount) - o.getUserIndex2() < 2) return false;
    // A body awake now may be moved by the solver at any time; a sleeping one only by the engine.
    return o.getUserIndex() != USER_BODY || o.getActivationState() == ISLAND_SLEEPING;
}

// The collider a Bullet object and a compound child index stand for (null for none or a stale child).
Collider* colliderOf(const btCollisionObject* object, int childIndex);
Collider* colliderOfShape(const btCollisionShape* shape);
uint64_t colliderKey(const Collider& c);

}  // namespace eng
