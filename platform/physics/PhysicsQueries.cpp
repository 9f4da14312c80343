// Queries: rays, sphere overlaps and capsule sweeps, filtered per collider by layer mask, each collider once,
// written into the caller's buffer. The world is synced first, so moved transforms count at once.
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletNative.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace eng {

namespace {

// Each query narrows in two stages: Bullet's broadphase offers objects whose boxes and layer
// groups might match, then each shape found is mapped back to its collider and filtered again by
// that collider's own layer and trigger state. Rays and sweeps collect hits through Bullet result
// callbacks, while overlaps gather candidates from the broadphase trees and test them one by one.
// The candidate list and node stack belong to the world's native part and are reused, so queries
// must not nest. The controller functions at the end do not sync transforms themselves; they work
// on the world as it stands.
constexpr float LONGEST_QUERY = 1e5f;

// Rebuilding sets this flag on the objects of trigger colliders, so it can be read without going
// through the collider.
bool isTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Coarse filter on a whole object. A body's group is the union of its colliders' layers: with
// parts on layers 3 and 5 it is 8 + 32 = 40, so a mask of 8 lets the body through although one
// part does not match. Whatever passes still needs acceptsCollider on the part actually hit. A
// null ignore skips nothing.
bool acceptsProxy(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers, const btCollisionObject* ignore) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == ignore) return false;
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    return triggers || !isTriggerObject(o);
}

// Exact filter on one collider, needed after acceptsProxy because the parts of a compound can be
// on different layers. Null is an expected input: colliderOf returns it when a child index fits no
// part of the compound.
bool acceptsCollider(const Collider* c, uint32_t mask, bool triggers) {
    if (!c || c->isRemoved()) return false;
    if ((layerBit(c->gameObject().layer()) & mask) == 0) return false;
    return triggers || !c->isTrigger();
}

// Keeps each collider once, at its nearest distance; a full buffer keeps the nearest hits.
int insertHit(std::span<RaycastHit> out, int count, const RaycastHit& hit) {
    // A collider already stored is only updated in place, so the count stays the same and several
    // contacts on one collider cannot fill the buffer.
    for (int i = 0; i < count; ++i)
        if (out[i].collider == hit.collider) {
            if (hit.distance < out[i].distance) out[i] = hit;
            return count;
        }
    if (count < static_cast<int>(out.size())) {
        out[count] = hit;
        return count + 1;
    }
    // With the buffer full, the farthest entry gives way to a nearer hit. For two slots holding
    // distances 3 and 7, a hit at 5 replaces the 7 and a hit at 9 is dropped. In a buffer of size
    // zero no farthest entry is found and nothing is written.
    int farthest = -1;
    for (int i = 0; i < count; ++i)
        if (farthest < 0 || out[i].distance > out[farthest].distance) farthest = i;
    if (farthest >= 0 && hit.distance < out[farthest].distance) out[farthest] = hit;
    return count;
}

// Sorts just the filled part of the buffer, since insertHit leaves entries in arrival order. Hits
// at equal distance come out in no fixed order.
void sortHits(std::span<RaycastHit> out, int count) {
    std::sort(out.begin(), out.begin() + count,
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Declared ahead because the callbacks below use it; the definition follows in a later unnamed
// namespace of the same source, which is the same namespace to the compiler.
Rigidbody* bodyOfCollider(const Collider* c);

struct RayCallback : btCollisionWorld::RayResultCallback {
    uint32_t mask = ALL_LAYERS;
    bool triggers = true;
    // When set, the callback shortens the ray at each accepted hit and uses only out[0]; otherwise
    // the ray keeps its full length and hits gather through insertHit.
    bool nearestOnly = false;
    btVector3 from, to;
    float length = 0.f;
    std::span<RaycastHit> out;
    int count = 0;

    // Replaces Bullet's own group and mask test, so the mask an object was added to the world with
    // plays no part in a query.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return acceptsProxy(proxy, mask, triggers, nullptr);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet passes the child's index in the triangle field. Without shape info
        // the index is -1, which colliderOf resolves for a plain shape or a compound with one
        // child.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(r.m_collisionObject, child);
        // Returning the closest fraction unchanged leaves the ray's reach as it was, so a rejected
        // collider does not hide what lies behind it.
        if (!acceptsCollider(c, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the ray: a fraction of 0.25 on a ray of length 40
        // gives a distance of 10.
        RaycastHit hit{c, bodyOfCollider(c), fromBt(from.lerp(to, r.m_hitFraction)), fromBt(normal.normalized()),
                       r.m_hitFraction * length};
        if (nearestOnly) {
            // Objects are not visited strictly in order of distance, so a later hit can be farther
            // than the one held and must not replace it.
            if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            out[0] = hit;
            count = 1;
            return r.m_hitFraction;
        }
        count = insertHit(out, count, hit);
        m_collisionObject = r.m_collisionObject;
        // The fraction is never lowered here; doing so would let Bullet skip colliders farther
        // along the ray.
        return m_closestHitFraction;
    }
};

// Leaves of the broadphase trees whose boxes meet a volume.
struct LeafCollector : btDbvt::ICollide {
    std::vector<btCollisionObject*>* out = nullptr;
    uint32_t mask = ALL_LAYERS;
    bool triggers = true;
    const btCollisionObject* ignore = nullptr;
    void Process(const btDbvtNode* leaf) override {
        // A leaf of the broadphase tree carries the proxy as its data, and the proxy's client
        // object is the collision object. Meeting boxes only make an object a candidate; the exact
        // test comes later.
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        if (acceptsProxy(proxy, mask, triggers, ignore))
            out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
};

template <typename F>
struct ContactCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    F* onContact = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // The query may arrive on either side of the pair. The callback receives that side as a
        // flag, because the contact's points and normal are stored in terms of A and B.
        bool queryIsA = w0->getCollisionObject() == query;
        // For a compound the wrapper holds the child shape that was touched, so its user pointer
        // leads to the right collider without a child index.
        const btCollisionObjectWrapper* other = queryIsA ? w1 : w0;
        (*onContact)(colliderOfShape(other->getCollisionShape()), cp, queryIsA);
        return 0;
    }
};

}  // namespace

// The exact contacts of a shape placed in the world, one call per contact point (distance > 0 included).
template <typename F>
void overlapShape(PhysicsWorld::Native& n, btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                  bool triggers, const btCollisionObject* ignore, F&& onContact) {
    // A temporary object that is never added to the world; it only gives contactPairTest a shape
    // and a pose. The shape stays owned by the caller.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    // The list is shared between queries, so onContact must not start another overlap: that would
    // change the list while the loop below walks it.
    n.candidates.clear();
    LeafCollector collector;
    collector.out = &n.candidates;
    collector.mask = mask;
    collector.triggers = triggers;
    collector.ignore = ignore;
    btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    // Bullet keeps moving and settled objects in separate trees, so looking in one alone would
    // miss candidates.
    for (btDbvt& tree : n.broadphase.m_sets)
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, n.nodeStack, collector);
    ContactCallback<std::remove_reference_t<F>> callback;
    callback.query = &query;
    callback.onContact = &onContact;
    for (btCollisionObject* o : n.candidates) n.world.contactPairTest(&query, o, callback);
}

// Adds to a running total. Callers start their clock after any transform sync, so the cost of
// rebuilding is not counted as query time.
void PhysicsWorld::queryTook(std::chrono::steady_clock::time_point start) {
    bulletQuerySeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {
Rigidbody* bodyOfCollider(const Collider* c) { return c ? c->resolvedBody() : nullptr; }
}  // namespace

// On a miss the caller's hit is left untouched, since the result is gathered in a local first.
bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    RaycastHit one;
    if (raycastImpl(origin, direction, maxDistance, layerMask, std::span<RaycastHit>(&one, 1), true) == 0) return false;
    hit = one;
    return true;
}

int PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                             std::span<RaycastHit> out) {
    return raycastImpl(origin, direction, maxDistance, layerMask, out, false);
}

int PhysicsWorld::raycastImpl(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                              std::span<RaycastHit> out, bool nearestOnly) {
    Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. Refusal comes before the sync, so such a call changes nothing in the world.
    if (out.empty() || dir.sqrMagnitude() == 0.f || !isFinite(origin) || !(maxDistance > 0.f)) return 0;
    syncTransforms();
    const auto start = std::chrono::steady_clock::now();
    // An infinite distance is allowed and capped here; an infinite end point would make the
    // interpolated hit positions meaningless.
    float length = std::min(maxDistance, LONGEST_QUERY);
    RayCallback cb;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers_;
    cb.nearestOnly = nearestOnly;
    cb.from = toBt(origin);
    cb.to = toBt(origin + dir * length);
    cb.length = length;
    cb.out = out;
    native_->world.rayTest(cb.from, cb.to, cb);
    sortHits(out, cb.count);
    queryTook(start);
    return cb.count;
}

namespace {

// Exact sphere tests against our three shapes; touching counts. Bullet's own contact test runs GJK and EPA for
// every pair, and also reports shapes a little apart.
bool sphereTouches(const btCollisionShape* shape, const btTransform& pose, const btVector3& center, float radius) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // The extents with margin are the box's full size. The centre is taken into the box's
            // frame and clamped to it, giving the nearest point of the box. With half extents of 1
            // and a local centre of (3, 0, 0) that is (1, 0, 0), so a radius of 2 just touches. A
            // centre inside the box is its own nearest point, at distance zero.
            btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btVector3 local = pose.invXform(center);
            btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
            return (local - nearest).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = radius + static_cast<const btSphereShape*>(shape)->getRadius();
            return (center - pose.getOrigin()).length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            // The capsule is treated as a segment with a radius: t picks the nearest point on the
            // segment, clamped to its ends. For an upright capsule at the origin with half height
            // 1 and a centre at (0, 3, 0), t is 8 / 4 = 2, clamped to 1, so the distance is 2 from
            // the top end. A segment of no length uses t = 0 and behaves as a sphere.
            btVector3 axis = pose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
            btVector3 a = pose.getOrigin() - axis, ab = axis * 2.f;
            float len2 = ab.length2();
            float t = len2 > 0.f ? std::clamp((center - a).dot(ab) / len2, 0.f, 1.f) : 0.f;
            float r = radius + capsule->getRadius();
            return (center - (a + ab * t)).length2() <= r * r;
        }
        // A compound also lands here, so callers must pass its children one at a time.
        default:
            return false;
    }
}

}  // namespace

int PhysicsWorld::overlapSphere(Vector3 center, float radius, uint32_t layerMask, std::span<Collider*> out) {
    if (out.empty() || !isFinite(center) || !std::isfinite(radius)) return 0;
    syncTransforms();
    const auto start = std::chrono::steady_clock::now();
    Native& n = *native_;
    // A negative radius counts as its size, and a radius of zero tests a single point.
    radius = std::fabs(radius);
    btVector3 c = toBt(center);
    btVector3 reach(radius, radius, radius);
    n.candidates.clear();
    LeafCollector collector;
    collector.out = &n.candidates;
    collector.mask = layerMask;
    collector.triggers = queriesHitTriggers_;
    btDbvtVolume volume = btDbvtVolume::FromMM(c - reach, c + reach);
    for (btDbvt& tree : n.broadphase.m_sets)
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, n.nodeStack, collector);
    int count = 0;
    int capacity = static_cast<int>(out.size());
    auto consider = [&](const btCollisionShape* shape, const btTransform& pose) {
        Collider* hit = colliderOfShape(shape);
        // Once the buffer is full further colliders are ignored. Which ones are kept then follows
        // the order of the trees, not their distance.
        if (count >= capacity || !acceptsCollider(hit, layerMask, queriesHitTriggers_)) return;
        if (!sphereTouches(shape, pose, c, radius)) return;
        for (int i = 0; i < count; ++i)
            if (out[i] == hit) return;
        out[count++] = hit;
    };
    for (const btCollisionObject* o : n.candidates) {
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            // A child's pose is relative to its body, so it is combined with the body's pose. Each
            // child is filtered separately, as the body was let in by the union of their layers.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                consider(compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i));
        } else {
            // Static colliders, triggers and controllers come this way, and so does a body whose
            // only collider is centred on it and is used without the compound.
            consider(shape, o->getWorldTransform());
        }
    }
    queryTook(start);
    return count;
}

bool PhysicsWorld::checkSphere(Vector3 center, float radius, uint32_t layerMask) {
    // One slot is enough, because the search stops storing after the first collider that touches.
    Collider* one = nullptr;
    return overlapSphere(center, radius, layerMask, std::span<Collider*>(&one, 1)) > 0;
}

int PhysicsWorld::capsuleCastAll(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance,
                                 uint32_t layerMask, std::span<RaycastHit> out) {
    if (out.empty() || !isFinite(p1) || !isFinite(p2) || !std::isfinite(radius)) return 0;
    syncTransforms();
    const auto began = std::chrono::steady_clock::now();
    Vector3 axis = p2 - p1;
    // Two ends that nearly coincide give no reliable direction, so the capsule stays unrotated; it
    // is then practically a sphere and its rotation hardly matters.
    Quaternion rotation = axis.sqrMagnitude() > 1e-10f ? Quaternion::fromToRotation(Vector3::up(), axis.normalized())
                                                       : Quaternion::identity();
    // Bullet's height is the distance between the cap centres, not the full length: ends at (0, 0,
    // 0) and (0, 2, 0) with radius 0.5 give a height of 2 and a full length of 3. This shape lies
    // along Y, which is why the rotation above starts from up.
    btCapsuleShape capsule(std::max(std::fabs(radius), 1e-4f), axis.magnitude());
    btTransform start = toBt((p1 + p2) * 0.5f, rotation);
    Vector3 dir = direction.normalized();
    bool triggers = queriesHitTriggers_;
    int count = 0;

    // What the capsule already overlaps where it starts: the sweep gives those no usable normal.
    overlapShape(*native_, capsule, start, layerMask, triggers, nullptr,
                 [&](Collider* c, const btManifoldPoint& cp, bool queryIsA) {
                     // Bullet also reports points slightly apart, with a positive distance; those
                     // are left to the sweep. Exact touching counts as an overlap.
                     if (cp.getDistance() > 0.f || !acceptsCollider(c, layerMask, triggers)) return;
                     btVector3 point = queryIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
                     // Stored at distance 0 with a normal facing back along the sweep. As
                     // insertHit replaces an entry only with a strictly smaller distance, a later
                     // sweep hit on the same collider cannot overwrite it.
                     count = insertHit(out, count, {c, bodyOfCollider(c), fromBt(point), -dir, 0.f});
                 });

    // An infinite or NaN distance sweeps the longest length. A finite distance of zero or less, or
    // a zero direction, skips the sweep and still returns the starting overlaps.
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, LONGEST_QUERY) : LONGEST_QUERY;
    if (dir.sqrMagnitude() > 0.f && length > 0.f) {
        struct SweepCallback : btCollisionWorld::ConvexResultCallback {
            uint32_t mask;
            bool triggers;
            float length;
            std::span<RaycastHit> out;
            // Points at the count the overlaps already advanced, so the sweep adds to the same
            // buffer and finds their entries when checking for repeats.
            int* count;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return acceptsProxy(proxy, mask, triggers, nullptr);
            }
            // Never lowers the closest fraction, so every collider along the way is reported.
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
                int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                Collider* c = colliderOf(r.m_hitCollisionObject, child);
                if (!acceptsCollider(c, mask, triggers)) return m_closestHitFraction;
                btVector3 normal = normalInWorldSpace
                                       ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                *count = insertHit(out, *count,
                                   {c, bodyOfCollider(c), fromBt(r.m_hitPointLocal), fromBt(normal.normalized()),
                                    r.m_hitFraction * length});
                return m_closestHitFraction;
            }
        } cb;
        cb.mask = layerMask;
        cb.triggers = triggers;
        cb.length = length;
        cb.out = out;
        cb.count = &count;
        // Copied from the start so that both ends share one rotation and the capsule only slides,
        // without turning.
        btTransform end = start;
        end.setOrigin(start.getOrigin() + toBt(dir * length));
        native_->world.convexSweepTest(&capsule, start, end, cb);
    }
    sortHits(out, count);
    queryTook(began);
    return count;
}

// ---- the character controller's sweeps ----------------------------------------------------------------------

bool PhysicsWorld::sweepController(CharacterController& controller, Vector3 from, Vector3 motion,
                                   ControllerContact& hit) {
    ColliderNative& cn = *controller.native_;
    float length = motion.magnitude();
    // Too short a motion has no dependable direction, and before the first rebuild there is no
    // shape to sweep. As with any false result, hit is not written.
    if (!cn.shape || length < 1e-6f) return false;
    const auto began = std::chrono::steady_clock::now();
    int layer = controller.gameObject().layer();
    struct Closest : btCollisionWorld::ConvexResultCallback {
        uint32_t mask;
        const btCollisionObject* self;
        btVector3 motion;
        Collider* collider = nullptr;
        btVector3 normal{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override { return acceptsProxy(proxy, mask, false, self); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = colliderOf(r.m_hitCollisionObject, child);
            // Controllers do not block each other. Leaving the fraction alone lets the sweep find
            // a solid collider behind the rejected one.
            if (!acceptsCollider(c, mask, false) || c->isCharacterController()) return m_closestHitFraction;
            // The normal must be in world space, because the motion it is compared with is. Moving
            // down by (0, -1, 0), a floor's normal (0, 1, 0) gives -1 and blocks, while a wall
            // parallel to the motion gives 0 and lets the controller slide along it.
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // A surface the capsule moves away from does not stop it.
            if (n.dot(motion) >= 0.f || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            collider = c;
            normal = n.normalized();
            return r.m_hitFraction;
        }
    } cb;
    // The layers come from the collision matrix for the controller's own layer, not from a
    // caller's mask as in the public queries.
    cb.mask = collisionMask(layer);
    cb.self = cn.object.get();
    cb.motion = toBt(motion);
    // No rotation at either end, matching how rebuilding places controllers: upright whatever
    // their object's rotation.
    btTransform start = toBt(from, Quaternion::identity());
    btTransform end = toBt(from + motion, Quaternion::identity());
    // The cast holds because every shape the colliders are built with, box, sphere or capsule, is
    // convex.
    native_->world.convexSweepTest(static_cast<btConvexShape*>(cn.shape.get()), start, end, cb);
    queryTook(began);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    hit.normal = fromBt(cb.normal);
    // The fraction was lowered at each accepted hit, so it now belongs to the nearest one: 0.5 of
    // a motion of length 0.2 means 0.1 can be travelled before contact.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

// Here a contact's distance field holds penetration depth, while sweepController stores the
// distance travelled. The contacts are in no particular order.
int PhysicsWorld::controllerOverlaps(CharacterController& controller, Vector3 at, std::span<ControllerContact> out) {
    ColliderNative& cn = *controller.native_;
    if (!cn.shape || out.empty()) return 0;
    const auto began = std::chrono::steady_clock::now();
    uint32_t mask = collisionMask(controller.gameObject().layer());
    int count = 0;
    overlapShape(*native_, *cn.shape, toBt(at, Quaternion::identity()), mask, false, cn.object.get(),
                 [&](Collider* c, const btManifoldPoint& cp, bool queryIsA) {
                     // Only real penetration counts; a contact at exactly zero is dropped, unlike
                     // in capsuleCastAll, so a controller resting against a surface is not
                     // reported as stuck in it.
                     if (cp.getDistance() >= 0.f || !acceptsCollider(c, mask, false) || c == &controller) return;
                     if (c->isCharacterController()) return;
                     // Bullet's normal points from B to A; turn it towards the controller.
                     Vector3 normal = fromBt(queryIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
                     // Penetration is a negative distance in Bullet: -0.02 becomes a depth of
                     // 0.02.
                     float depth = -cp.getDistance();
                     // Several contact points on one collider are reduced to the deepest, together
                     // with that point's normal.
                     for (int i = 0; i < count; ++i)
                         if (out[i].collider == c) {
                             if (depth > out[i].distance) out[i] = {c, normal, depth};
                             return;
                         }
                     // When the buffer is full new colliders are dropped, even deeper ones, though
                     // those already stored can still be updated.
                     if (count < static_cast<int>(out.size())) out[count++] = {c, normal, depth};
                 });
    queryTook(began);
    return count;
}

void PhysicsWorld::placeController(CharacterController& controller) {
    ColliderNative& cn = *controller.native_;
    // The Bullet object is first created during a rebuild; until then there is nothing to place,
    // and the rebuild will use the transform's current pose.
    if (!cn.object) return;
    const Transform& t = controller.gameObject().transform();
    ColliderGeometry g = controller.worldGeometry();
    cn.object->setWorldTransform(toBt(g.center, Quaternion::identity()));
    // Both poses are set together so that the jump is not read as movement between two steps.
    cn.object->setInterpolationWorldTransform(cn.object->getWorldTransform());
    // Refreshes the box in the broadphase; without it, queries would go on looking for the
    // controller at its old place.
    if (cn.inWorld) native_->world.updateSingleAabb(cn.object.get());
    markMoved(*cn.object, stepCount_);
    // Recording the pose makes the next comparison in syncPoses find no change, so the controller
    // is not placed a second time.
    cn.lastPosition = t.position();
    cn.lastRotation = t.rotation();
}

}  // namespace eng
