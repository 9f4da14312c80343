#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/BulletNative.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace eng {

namespace {

constexpr float MIN_BOX_MARGIN_FRACTION = 0.1f;

template <typename T>
void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Bullet's damping multiplies the velocity by (1 - d)^step; this d matches a factor of 1 / (1 + drag x step).
float dampingFor(float drag, float step) {
    // With drag 1 and step 0.02 the wanted factor is 1 / 1.02. Then 1 - d is 1.02^-50, about
    // 0.371, so d is about 0.629, and 0.371^0.02 gives 0.980 again. The result depends on the
    // step, so fixedStep sets it anew when the step changes.
    if (drag <= 0.f || step <= 0.f) return 0.f;
    return std::clamp(1.f - std::pow(1.f + drag * step, -1.f / step), 0.f, 1.f);
}

// The caller owns the new shape and must keep it alive while a Bullet object or compound points to
// it. upright makes a capsule stand along Y whatever its own axis.
std::unique_ptr<btCollisionShape> makeShape(const ColliderGeometry& g, bool upright) {
    std::unique_ptr<btCollisionShape> shape;
    switch (g.shape) {
        case ColliderShape::BOX: {
            // A flat box keeps a sliver of thickness: Bullet's contact tests need a volume.
            btVector3 half = toBt(Vector3::max(g.halfExtents, Vector3::one() * 1e-4f));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin sits inside the box; thin boxes get a thinner one so the shape keeps its size.
            float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.f);
            // Half extents of 1, 1 and 0.1 give a margin of 0.01; a box with all three at 1
            // reaches the cap of 0.04.
            box->setMargin(std::min(0.04f, smallest * MIN_BOX_MARGIN_FRACTION));
            shape = std::move(box);
            break;
        }
        case ColliderShape::SPHERE:
            shape = std::make_unique<btSphereShape>(std::max(g.radius, 1e-4f));
            break;
        case ColliderShape::CAPSULE: {
            float r = std::max(g.radius, 1e-4f);
            // Bullet's capsule height leaves out the round ends: radius 0.5 and halfSegment 0.5
            // give a height of 1 and a capsule 2 long.
            float h = g.halfSegment * 2.f;
            int axis = upright ? 1 : g.axis;
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    return shape;
}

bool isController(const Collider& c) { return c.isCharacterController(); }

// Controllers stand upright whatever their object's rotation.
Quaternion shapeRotation(const Collider& c, const ColliderGeometry& g) {
    return isController(c) ? Quaternion::identity() : g.rotation;
}

// The broadphase filters a body by the union of its colliders' layers; this filters each collider of a
// compound by its own layer, so a part on a layer that ignores another passes through it.
bool childShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    Collider* ca = colliderOfShape(a);
    Collider* cb = colliderOfShape(b);
    if (!ca || !cb) return true;  // a query's own shape
    return PhysicsWorld::childLayersCollide(*ca, *cb);
}

}  // namespace

// Static, because Bullet's child hooks are plain functions with no world to pass along: the world
// is found through the first collider. A collider that is in no world is not filtered.
bool PhysicsWorld::childLayersCollide(const Collider& a, const Collider& b) {
    return !a.world_ || a.world_->layersCollide(a.gameObject().layer(), b.gameObject().layer());
}

// The pointer is set when rebuild makes the shape. A shape without an owner, such as the temporary
// capsule of a query, gives null.
Collider* colliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

// Turns a Bullet hit into the collider it belongs to. Callers must expect null, since a child
// index can fail to match the compound. A body that uses its only collider's shape directly is no
// compound, and the index is then ignored.
Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (object->getUserIndex() == USER_BODY && shape && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) {
            // A contact from before the compound last changed, or a single-child compound.
            if (compound->getNumChildShapes() == 1) return colliderOfShape(compound->getChildShape(0));
            return nullptr;
        }
        return colliderOfShape(compound->getChildShape(childIndex));
    }
    return colliderOfShape(shape);
}

// Packs the whole id into one number: index 5 with generation 2 gives 2 * 2^32 + 5. Two ids with
// the same index but different generations therefore get different keys.
uint64_t colliderKey(const Collider& c) {
    ObjectId id = c.objectId();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

PhysicsWorld::PhysicsWorld() : native_(std::make_unique<Native>()) {
    // Bullet's heap is installed before main; its stock is taken with the first world, at boot.
    BulletHeap::stock();
    native_->world.setGravity(btVector3(0, -9.81f, 0));
    native_->world.getSolverInfo().m_numIterations = 6;
    gCompoundChildShapePairCallback = &childShapesCollide;
    gCompoundCompoundChildShapePairCallback = &childShapesCollide;
    // Layer changes reach the world at once; the world outlives nothing it subscribes to but the scene.
    if (Engine* engine = Engine::currentOrNull()) engine->world().layerChanged.add(&PhysicsWorld::onLayerChanged);
}

PhysicsWorld::~PhysicsWorld() {
    Native& n = *native_;
    // Constraints go first because they refer to the bodies. Walking from the end keeps the
    // remaining indices valid, since each removal shrinks the array. Nothing is freed here; the
    // objects have owners of their own.
    for (int i = n.world.getNumConstraints() - 1; i >= 0; --i) n.world.removeConstraint(n.world.getConstraint(i));
    btCollisionObjectArray& objects = n.world.getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) n.world.removeCollisionObject(objects[i]);
}

PhysicsWorld& PhysicsWorld::current() { return Engine::current().facility<PhysicsWorld>(); }
PhysicsWorld& PhysicsWorld::prepare(Engine& engine) { return engine.facility<PhysicsWorld>(); }

// The plain function that the layer event can call. Without a current engine or a physics world
// the change needs no answer.
void PhysicsWorld::onLayerChanged(GameObject& object) {
    if (Engine* engine = Engine::currentOrNull())
        if (PhysicsWorld* world = engine->findFacility<PhysicsWorld>()) world->layerChanged(object);
}

void PhysicsWorld::layerChanged(GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isCollider())
            if (auto* c = static_cast<Collider*>(component.get()); c->world_ == this) colliderChanged(*c);
        if (component->isRigidbody())
            if (auto* b = static_cast<Rigidbody*>(component.get()); b->world_ == this) bodyChanged(*b);
    }
    // Applied before the next step or query, and by anything that asks: a room that shows a hundred props
    // at once pays for one rebuild, not a hundred.
}

Vector3 PhysicsWorld::gravity() const { return fromBt(native_->world.getGravity()); }

void PhysicsWorld::setGravity(Vector3 gravity) {
    if (!isFinite(gravity)) return;
    native_->world.setGravity(toBt(gravity));
    // Bullet's own setGravity reaches only awake bodies in its world. This loop also covers
    // sleeping ones and those kept out, but does not wake a sleeping body.
    for (Rigidbody* b : native_->bodies)
        if (b->native_->body && b->useGravity_) b->native_->body->setGravity(toBt(gravity));
}

int PhysicsWorld::solverIterations() const { return native_->world.getSolverInfo().m_numIterations; }
void PhysicsWorld::setSolverIterations(int iterations) {
    native_->world.getSolverInfo().m_numIterations = std::max(1, iterations);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) {
        Log::warning("layer collision ", a, " / ", b, " is outside 0 to 31; ignored");
        return;
    }
    uint32_t* m = native_->layerMasks;
    // The table is kept symmetric: for layers 3 and 8, bit 8 changes in row 3 and bit 3 in row 8.
    // Other code may then look a pair up from either side.
    if (collide) {
        m[a] |= layerBit(b);
        m[b] |= layerBit(a);
    } else {
        m[a] &= ~layerBit(b);
        m[b] &= ~layerBit(a);
    }
    // The old masks were handed to Bullet when each object was added, so everything registered is
    // rebuilt. Changing many pairs in a row still costs one rebuild, at the next sync.
    for (Collider* c : native_->colliders) c->native_->dirty = true;
    for (Rigidbody* r : native_->bodies) r->native_->dirty = true;
    native_->dirty = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) return false;
    return (native_->layerMasks[a] & layerBit(b)) != 0;
}

// A layer outside the table gets an empty mask and collides with nothing.
uint32_t PhysicsWorld::collisionMask(int layer) const {
    return layer >= 0 && layer < LAYER_COUNT ? native_->layerMasks[layer] : 0u;
}

// ---- registration -------------------------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    // Adding a collider twice keeps one entry, but still marks it as changed.
    if (std::find(native_->colliders.begin(), native_->colliders.end(), &c) == native_->colliders.end())
        native_->colliders.push_back(&c);
    colliderChanged(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    Native& n = *native_;
    ColliderNative& cn = *c.native_;
    if (cn.inWorld) n.world.removeCollisionObject(cn.object.get());
    cn.inWorld = false;
    ++n.removals;
    if (cn.inCompound && cn.body) {
        // The compound must not keep a shape that may be freed before the next rebuild.
        BodyNative& bn = *cn.body->native_;
        for (int i = bn.compound.getNumChildShapes() - 1; i >= 0; --i)
            if (bn.compound.getChildShape(i) == cn.shape.get()) bn.compound.removeChildShapeByIndex(i);
        if (bn.body && bn.body->getCollisionShape() == cn.shape.get()) bn.body->setCollisionShape(&bn.compound);
        eraseValue(bn.children, &c);
        bodyChanged(*cn.body);
    }
    cn.inCompound = false;
    cn.body = nullptr;
    cn.dirty = true;
    eraseValue(n.colliders, &c);
    n.dirty = true;
}

// Only marks. All three flags matter: rebuild returns at once without the world's, skips the
// collider without its own, and the body's centre of mass and compound depend on its colliders.
void PhysicsWorld::colliderChanged(Collider& c) {
    c.native_->dirty = true;
    if (c.native_->body) c.native_->body->native_->dirty = true;
    native_->dirty = true;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (std::find(native_->bodies.begin(), native_->bodies.end(), &b) == native_->bodies.end())
        native_->bodies.push_back(&b);
    bodyChanged(b);
    // Colliders on its object and below may now belong to it.
    markCollidersBelow(b.gameObject().transform());
}

void PhysicsWorld::markCollidersBelow(Transform& t) {
    for (const auto& component : t.gameObject().components())
        if (component->isCollider())
            if (auto* c = static_cast<Collider*>(component.get()); c->world_ == this) colliderChanged(*c);
    for (Transform* child : t.children()) markCollidersBelow(*child);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    Native& n = *native_;
    BodyNative& bn = *b.native_;
    for (Joint* j : n.joints) {
        JointNative& jn = *j->native_;
        if (jn.constraint &&
            (&jn.constraint->getRigidBodyA() == bn.body.get() || &jn.constraint->getRigidBodyB() == bn.body.get())) {
            if (jn.inWorld) n.world.removeConstraint(jn.constraint.get());
            jn.inWorld = false;
            jn.constraint.reset();
            jn.dirty = true;
        }
    }
    if (bn.inWorld) n.world.removeRigidBody(bn.body.get());
    bn.inWorld = false;
    ++n.removals;
    for (Collider* c : bn.children) {
        c->native_->inCompound = false;
        c->native_->body = nullptr;
        c->native_->dirty = true;
    }
    for (Collider* c : n.colliders)
        if (c->native_->body == &b) {
            c->native_->body = nullptr;
            c->native_->dirty = true;
        }
    while (bn.compound.getNumChildShapes() > 0)
        bn.compound.removeChildShapeByIndex(bn.compound.getNumChildShapes() - 1);
    bn.children.clear();
    eraseValue(n.bodies, &b);
    n.dirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
    b.native_->dirty = true;
    native_->dirty = true;
}

void PhysicsWorld::addJoint(Joint& j) {
    if (std::find(native_->joints.begin(), native_->joints.end(), &j) == native_->joints.end())
        native_->joints.push_back(&j);
    jointChanged(j);
}

void PhysicsWorld::removeJoint(Joint& j) {
    JointNative& jn = *j.native_;
    // The constraint leaves the world before it is freed, or Bullet would keep a dangling pointer
    // to it.
    if (jn.inWorld) native_->world.removeConstraint(jn.constraint.get());
    jn.inWorld = false;
    jn.constraint.reset();
    jn.dirty = true;
    eraseValue(native_->joints, &j);
}

void PhysicsWorld::jointChanged(Joint& j) {
    j.native_->dirty = true;
    native_->dirty = true;
}

// ---- rebuilding what changed --------------------------------------------------------------------------------

namespace {

Rigidbody* bodyAbove(const Collider& c, const PhysicsWorld* world,
                     bool (*registered)(const Rigidbody&, const PhysicsWorld*)) {
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (component->isRigidbody())
                if (auto* b = static_cast<Rigidbody*>(component.get()); !b->isRemoved() && registered(*b, world))
                    return b;
    return nullptr;
}

}  // namespace

void PhysicsWorld::rebuild() {
    Native& n = *native_;
    if (!n.dirty) return;
    n.dirty = false;

    // Colliders: find their body, rebuild the shape, place the own object of static ones, triggers and controllers.
    for (Collider* c : n.colliders) {
        ColliderNative& cn = *c->native_;
        if (!cn.dirty) continue;
        cn.dirty = false;
        Rigidbody* old = cn.body;
        Rigidbody* body =
            isController(*c)
                ? nullptr
                : bodyAbove(*c, this, [](const Rigidbody& b, const PhysicsWorld* w) { return b.world_ == w; });
        if (old && old != body) old->native_->dirty = true;
        if (body) body->native_->dirty = true;
        cn.body = body;

        if (cn.inWorld) n.world.removeCollisionObject(cn.object.get());
        cn.inWorld = false;
        ++n.removals;
        if (cn.inCompound && old) {
            // The shape is about to be replaced; the old body's compound is rebuilt below.
            BodyNative& bn = *old->native_;
            if (bn.body && bn.body->getCollisionShape() == cn.shape.get()) bn.body->setCollisionShape(&bn.compound);
            while (bn.compound.getNumChildShapes() > 0)
                bn.compound.removeChildShapeByIndex(bn.compound.getNumChildShapes() - 1);
            bn.children.clear();
            for (Collider* other : n.colliders)
                if (other->native_->body == old) other->native_->inCompound = false;
            old->native_->dirty = true;
        }
        cn.inCompound = false;

        const Transform& t = c->gameObject().transform();
        ColliderGeometry g = c->worldGeometry();
        cn.shape = makeShape(g, isController(*c));
        cn.shape->setUserPointer(c);
        cn.lastPosition = t.position();
        cn.lastRotation = t.rotation();
        cn.lastScale = t.lossyScale();
        if (body && !c->isTrigger()) continue;  // becomes a child of the body's compound

        if (!cn.object) cn.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *cn.object;
        o.setCollisionShape(cn.shape.get());
        o.setUserPointer(c);
        o.setUserIndex(USER_COLLIDER);
        o.setWorldTransform(toBt(g.center, shapeRotation(*c, g)));
        o.setInterpolationWorldTransform(o.getWorldTransform());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (isController(*c)) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        // Moving triggers and controllers are teleported by the engine, never put to sleep by Bullet.
        o.forceActivationState(isController(*c) || c->isTrigger() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        int layer = c->gameObject().layer();
        if (layer == HIDDEN_LAYER) continue;
        cn.group = static_cast<int>(layerBit(layer));
        markMoved(o, stepCount_);
        n.world.addCollisionObject(&o, cn.group, static_cast<int>(n.layerMasks[layer]));
        cn.inWorld = true;
    }

    // Bodies: gather their solid colliders into the compound, set mass, damping, gravity and axes.
    for (Rigidbody* b : n.bodies) {
        BodyNative& bn = *b->native_;
        if (!bn.dirty) continue;
        bn.dirty = false;
        for (Joint* j : n.joints) {
            JointNative& jn = *j->native_;
            if (jn.constraint && bn.body &&
                (&jn.constraint->getRigidBodyA() == bn.body.get() ||
                 &jn.constraint->getRigidBodyB() == bn.body.get())) {
                if (jn.inWorld) n.world.removeConstraint(jn.constraint.get());
                jn.inWorld = false;
                jn.constraint.reset();
                jn.dirty = true;
            }
        }
        if (bn.inWorld) n.world.removeRigidBody(bn.body.get());
        bn.inWorld = false;
        ++n.removals;
        while (bn.compound.getNumChildShapes() > 0)
            bn.compound.removeChildShapeByIndex(bn.compound.getNumChildShapes() - 1);
        bn.children.clear();

        const Transform& t = b->gameObject().transform();
        Vector3 position = t.position();
        Quaternion rotation = t.rotation();
        Quaternion inverse = Quaternion::inverse(rotation);
        uint32_t group = 0, mask = 0;
        Vector3 weighted;
        float volume = 0.f;
        for (Collider* c : n.colliders) {
            if (c->native_->body != b || c->isTrigger()) continue;
            int layer = c->gameObject().layer();
            if (layer == HIDDEN_LAYER) continue;
            bn.children.push_back(c);
            group |= layerBit(layer);
            mask |= n.layerMasks[layer];
            ColliderGeometry g = c->worldGeometry();
            float v = g.shape == ColliderShape::BOX
                          ? 8.f * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z
                          : 4.18879f * g.radius * g.radius * g.radius + 6.28318f * g.radius * g.radius * g.halfSegment;
            v = std::max(v, 1e-9f);
            weighted += (inverse * (g.center - position)) * v;
            volume += v;
        }
        if (b->customCenterOfMass_)
            bn.comOffset = Vector3::scale(b->centerOfMass_, t.lossyScale());
        else
            bn.comOffset = volume > 0.f ? weighted / volume : Vector3{};
        for (Collider* c : bn.children) {
            ColliderGeometry g = c->worldGeometry();
            btTransform local(toBt(inverse * g.rotation), toBt(inverse * (g.center - position) - bn.comOffset));
            bn.compound.addChildShape(local, c->native_->shape.get());
            c->native_->inCompound = true;
            // For a child, the pose of its object relative to the body's object: a change means it moved on the body.
            const Transform& ct = c->gameObject().transform();
            c->native_->lastPosition = inverse * (ct.position() - position);
            c->native_->lastRotation = inverse * ct.rotation();
        }
        if (bn.children.empty()) group = layerBit(b->gameObject().layer());
        // One centred collider needs no compound: the body uses its shape, which Bullet handles faster.
        btCollisionShape* bodyShape = &bn.compound;
        if (bn.children.size() == 1) {
            const btTransform& only = bn.compound.getChildTransform(0);
            if (only.getOrigin().length2() < 1e-12f && only.getBasis() == btMatrix3x3::getIdentity())
                bodyShape = bn.children[0]->native_->shape.get();
        }

        float mass = b->kinematic_ ? 0.f : b->mass_;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.f) {
            if (bn.children.empty())
                inertia = btVector3(1, 1, 1) * (mass * 0.1f);
            else
                bodyShape->calculateLocalInertia(mass, inertia);
        }
        btTransform pose = toBt(position + rotation * bn.comOffset, rotation);
        if (!bn.body) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, bodyShape, inertia);
            info.m_startWorldTransform = pose;
            bn.body = std::make_unique<btRigidBody>(info);
            bn.body->setUserPointer(b);
            bn.body->setUserIndex(USER_BODY);
        } else {
            bn.body->setCollisionShape(bodyShape);
            bn.body->setMassProps(mass, inertia);
            bn.body->setWorldTransform(pose);
        }
        btRigidBody& rb = *bn.body;
        rb.setInterpolationWorldTransform(pose);
        rb.updateInertiaTensor();
        int flags =
            rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b->kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        if (b->kinematic_) {
            rb.forceActivationState(DISABLE_DEACTIVATION);
            rb.setLinearVelocity({0, 0, 0});
            rb.setAngularVelocity({0, 0, 0});
        } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
            rb.forceActivationState(ACTIVE_TAG);
        }
        rb.setFlags(b->useGravity_ ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                   : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setDamping(dampingFor(b->drag_, n.lastStep), dampingFor(b->angularDrag_, n.lastStep));
        uint32_t k = b->constraints_;
        rb.setLinearFactor(btVector3(k & FREEZE_POSITION_X ? 0.f : 1.f, k & FREEZE_POSITION_Y ? 0.f : 1.f,
                                     k & FREEZE_POSITION_Z ? 0.f : 1.f));
        rb.setAngularFactor(btVector3(k & FREEZE_ROTATION_X ? 0.f : 1.f, k & FREEZE_ROTATION_Y ? 0.f : 1.f,
                                      k & FREEZE_ROTATION_Z ? 0.f : 1.f));
        bn.lastPosition = position;
        bn.lastRotation = rotation;
        bn.lastScale = t.lossyScale();
        bn.group = static_cast<int>(group);
        if (b->gameObject().layer() == HIDDEN_LAYER) continue;
        markMoved(rb, stepCount_);
        n.world.addRigidBody(&rb, static_cast<int>(group), bn.children.empty() ? 0 : static_cast<int>(mask));
        rb.setGravity(b->useGravity_ ? n.world.getGravity() : btVector3(0, 0, 0));
        bn.inWorld = true;
    }

    for (Joint* j : n.joints) rebuildJoint(*j);
}

// ---- moving things between the scene and Bullet -------------------------------------------------------------

void PhysicsWorld::syncTransforms() {
    // Rebuilding first gives syncPoses finished objects to compare with.
    rebuild();
    syncPoses();
}

void PhysicsWorld::syncPoses() {
    Native& n = *native_;
    // Nothing in the scene moved since the last comparison: no transform needs a look.
    if (Transform::changeCount() == n.syncedChanges) return;
    const uint64_t compared = n.comparedChanges;
    auto unchanged = [compared](const Transform& t) { return compared != ~0ull && t.poseChangedAt() <= compared; };
    for (Collider* c : n.colliders) {
        ColliderNative& cn = *c->native_;
        if (!cn.inWorld) continue;
        const Transform& t = c->gameObject().transform();
        if (unchanged(t)) continue;
        if (t.lossyScale() != cn.lastScale) {
            colliderChanged(*c);  // a new shape, placed by the rebuild below
            continue;
        }
        Vector3 p = t.position();
        Quaternion r = t.rotation();
        if (p == cn.lastPosition && r == cn.lastRotation) continue;
        ColliderGeometry g = c->worldGeometry();
        cn.object->setWorldTransform(toBt(g.center, shapeRotation(*c, g)));
        cn.object->setInterpolationWorldTransform(cn.object->getWorldTransform());
        n.world.updateSingleAabb(cn.object.get());
        markMoved(*cn.object, stepCount_);
        cn.lastPosition = p;
        cn.lastRotation = r;
    }
    for (Rigidbody* b : n.bodies) {
        BodyNative& bn = *b->native_;
        if (!bn.inWorld) continue;
        const Transform& t = b->gameObject().transform();
        if (unchanged(t) && std::all_of(bn.children.begin(), bn.children.end(),
                                        [&](const Collider* c) { return unchanged(c->gameObject().transform()); }))
            continue;
        if (t.lossyScale() != bn.lastScale) {
            // Its colliders take the new scale; the body is rebuilt around them.
            bodyChanged(*b);
            for (Collider* c : bn.children) colliderChanged(*c);
            bn.lastScale = t.lossyScale();
        }
        Vector3 p = t.position();
        Quaternion r = t.rotation();
        // Colliders on other objects than the body's may have moved on it (a part swung by the game).
        Quaternion inverse = Quaternion::inverse(r);
        for (Collider* c : bn.children) {
            if (&c->gameObject() == &b->gameObject()) continue;
            const Transform& ct = c->gameObject().transform();
            // With a tolerance: the relative pose of a part carried by a turning body wobbles by rounding.
            Vector3 moved = inverse * (ct.position() - p) - c->native_->lastPosition;
            float turned = std::fabs(Quaternion::dot(inverse * ct.rotation(), c->native_->lastRotation));
            if (moved.sqrMagnitude() > 1e-8f || turned < 1.f - 1e-6f) {
                bodyChanged(*b);
                break;
            }
        }
        if (p == bn.lastPosition && r == bn.lastRotation) continue;
        // Moved by the game: a dynamic body jumps there. A kinematic body keeps its previous pose as the
        // interpolation pose, from which Bullet derives the velocity it pushes with over the next step.
        btTransform pose = toBt(p + r * bn.comOffset, r);
        bn.body->setWorldTransform(pose);
        if (!b->kinematic_) {
            bn.body->setInterpolationWorldTransform(pose);
            bn.body->activate(true);
        }
        n.world.updateSingleAabb(bn.body.get());
        markMoved(*bn.body, stepCount_);
        bn.lastPosition = p;
        bn.lastRotation = r;
    }
    if (n.dirty) rebuild();
    n.syncedChanges = Transform::changeCount();
    n.comparedChanges = n.syncedChanges;
}

void PhysicsWorld::writeBack() {
    uint64_t before = Transform::changeCount();
    // The bodies of a room share a parent: its pose is worked out once for all of them, not again after every
    // write (each write makes every transform's cache stale). The same arithmetic as the transform's own setters
    // and getters, so the stored values do not change by a bit.
    const Transform* parent = nullptr;
    Matrix4x4 parentToWorld, worldToParent;
    Quaternion parentRotation;
    for (Rigidbody* b : native_->bodies) {
        BodyNative& bn = *b->native_;
        if (!bn.inWorld || b->kinematic_ || !bn.body->isActive()) continue;
        markMoved(*bn.body, stepCount_);
        const btTransform& pose = bn.body->getWorldTransform();
        Quaternion r = fromBt(pose.getRotation());
        Vector3 p = fromBt(pose.getOrigin()) - r * bn.comOffset;
        Transform& t = b->gameObject().transform();
        const Transform* above = t.parent();
        if (!above) {
            t.setLocalPositionAndRotation(p, r);
            bn.lastPosition = t.localPosition();
            bn.lastRotation = t.localRotation();
            continue;
        }
        if (above != parent) {
            parent = above;
            parentToWorld = above->localToWorldMatrix();
            worldToParent = parentToWorld.inverse();
            parentRotation = above->rotation();
        }
        t.setLocalPositionAndRotation(worldToParent.multiplyPoint3x4(p), Quaternion::inverse(parentRotation) * r);
        // Kept as the transform reports it, so that rounding through parents is not taken for a move.
        bn.lastPosition = parentToWorld.multiplyPoint3x4(t.localPosition());
        bn.lastRotation = parentRotation * t.localRotation();
        // The cached parent carried by this body has just moved with it.
        if (parent && parent->isChildOf(t)) parent = nullptr;
    }
    // What moved here is what the world already holds.
    if (native_->syncedChanges == before) native_->syncedChanges = Transform::changeCount();
}

void PhysicsWorld::fixedStep(float step) {
    Native& n = *native_;
    // Also turns down NaN, which a plain test for step <= 0 would let through.
    if (!(step > 0.f)) return;
    if (step != n.lastStep) {
        // Drag and break limits are per step in Bullet: follow a new step in place (slow motion changes it often).
        n.lastStep = step;
        for (Rigidbody* b : n.bodies)
            if (b->native_->body)
                b->native_->body->setDamping(dampingFor(b->drag_, step), dampingFor(b->angularDrag_, step));
        for (Joint* j : n.joints)
            if (j->native_->constraint) {
                // Bullet has one threshold for force and torque, so the smaller limit counts. It
                // is compared with an impulse: a limit of 100 at a step of 0.02 becomes 2. An
                // infinite limit never breaks.
                float limit = std::min(j->breakForce_, j->breakTorque_);
                j->native_->constraint->setBreakingImpulseThreshold(std::isfinite(limit) ? std::max(limit, 0.f) * step
                                                                                         : SIMD_INFINITY);
            }
    }
    // Must follow the update of lastStep, because bodies and joints rebuilt here read it for their
    // damping and break limits.
    syncTransforms();
    updateJoints(step);
    for (Rigidbody* b : n.bodies) {
        BodyNative& bn = *b->native_;
        if (!bn.inWorld) continue;
        btRigidBody& rb = *bn.body;
        // Applied by hand as a change of velocity and then cleared, so it acts for one step: 10 at
        // a step of 0.02 adds 0.2. The angular factor keeps frozen axes at rest.
        if (bn.pendingAngularAcceleration.sqrMagnitude() > 0.f) {
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  toBt(bn.pendingAngularAcceleration * step) * rb.getAngularFactor());
            bn.pendingAngularAcceleration = {};
        }
        // Kept because the solver is about to overwrite these values. They already include the
        // pending acceleration added above.
        bn.preLinear = rb.getLinearVelocity();
        bn.preAngular = rb.getAngularVelocity();
        bn.preCenter = rb.getCenterOfMassPosition();
    }
    const auto bulletStart = std::chrono::steady_clock::now();
    // With 0 substeps Bullet advances by exactly this step, without saving up time or
    // interpolating poses.
    n.world.stepSimulation(step, 0, step);
    bulletStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletStart).count();
    ++stepCount_;
    // The order matters: the scene gets its new poses before events are delivered, and broken
    // joints show only now, because Bullet disables an overloaded constraint while solving.
    writeBack();
    checkBrokenJoints();
    collectContacts();
    deliverEvents();
}

}  // namespace eng
