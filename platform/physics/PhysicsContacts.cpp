// Trigger and collision events: the touching collider pairs of this step are diffed against the last step's.
#include <algorithm>
#include <exception>
#include <iterator>

#include "platform/os/Log.h"
#include "platform/physics/BulletNative.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace eng {

namespace {

// Solid contacts count once they are this close; Bullet keeps points a little apart as well.
constexpr float TOUCH_DISTANCE = 0.01f;

}  // namespace

void PhysicsWorld::collectContacts() {
    Native& n = *native_;
    n.pairs.clear();
    // Manifolds between objects that stayed still hold last step's points: their pairs are carried over as they
    // were, and only the others are read. After an object left the world every manifold is read.
    const bool whole = n.removals != n.removalsAtCollect;
    n.removalsAtCollect = n.removals;
    const int64_t steps = stepCount_;
    auto still = [steps](const btCollisionObject* o) { return stayedStill(*o, steps); };
    uint32_t order = 0;
    btCollisionDispatcher& d = n.dispatcher;
    for (int i = 0, count = d.getNumManifolds(); i < count; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        if (!whole && still(m->getBody0()) && still(m->getBody1())) continue;
        // Between two single shapes every point names the same pair: the first touching one is enough.
        bool perPoint =
            m->getBody0()->getCollisionShape()->isCompound() || m->getBody1()->getCollisionShape()->isCompound();
        // A compound's child manifold names one pair of children at every point: a pair once written is not
        // written again from the same manifold (the first point wins the sort as well).
        Collider* written0 = nullptr;
        Collider* written1 = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = colliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = colliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0 == written0 && c1 == written1) continue;
            bool trigger = c0->isTrigger() || c1->isTrigger();
            if (pt.getDistance() > (trigger ? 0.f : TOUCH_DISTANCE)) continue;
            if (!trigger) {
                // Collision events need a body that the solver moves; controllers report only to triggers.
                Rigidbody* b0 = c0->native_->inCompound ? c0->native_->body : nullptr;
                Rigidbody* b1 = c1->native_->inCompound ? c1->native_->body : nullptr;
                bool moving = (b0 && !b0->isKinematic()) || (b1 && !b1->isKinematic());
                if (!moving || c0->isCharacterController() || c1->isCharacterController()) continue;
            }
            ContactPair p;
            bool swap = colliderKey(*c1) < colliderKey(*c0);
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            p.keyA = colliderKey(*a);
            p.keyB = colliderKey(*b);
            p.order = order++;
            p.a = a;
            p.b = b;
            p.objectA = swap ? m->getBody1() : m->getBody0();
            p.objectB = swap ? m->getBody0() : m->getBody1();
            p.trigger = trigger;
            // Bullet's normal points from body 1 towards body 0.
            btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            auto velocityOf = [&](Collider* c) {
                Rigidbody* body = c->native_->inCompound ? c->native_->body : nullptr;
                if (!body || body->isKinematic()) return btVector3(0, 0, 0);
                const BodyNative& bn = *body->native_;
                return bn.preLinear + bn.preAngular.cross(point - bn.preCenter);
            };
            p.point = fromBt(point);
            p.normal = fromBt(normal);
            p.relativeVelocity = fromBt(velocityOf(b) - velocityOf(a));
            n.pairs.push_back(p);
            written0 = c0;
            written1 = c1;
            if (!perPoint) break;
        }
    }
    // By ids, and within a pair by the order its points were met: the first point speaks for the pair.
    std::sort(n.pairs.begin(), n.pairs.end());
    auto same = [](const ContactPair& x, const ContactPair& y) { return x.sameAs(y); };
    n.pairs.erase(std::unique(n.pairs.begin(), n.pairs.end(), same), n.pairs.end());
    if (!whole) {
        // A pair lies between two objects, so it is either read again above or carried here, never both.
        n.carried.clear();
        for (const ContactPair& p : n.previous)
            if (still(p.objectA) && still(p.objectB)) n.carried.push_back(p);
        n.merged.clear();
        std::merge(n.pairs.begin(), n.pairs.end(), n.carried.begin(), n.carried.end(), std::back_inserter(n.merged),
                   [](const ContactPair& x, const ContactPair& y) { return x.before(y); });
        n.pairs.swap(n.merged);
    }

    // Merge against the last step's list: new pairs enter, missing ones exit.
    n.events.clear();
    size_t i = 0, j = 0;
    while (i < n.pairs.size() || j < n.previous.size()) {
        if (j >= n.previous.size() || (i < n.pairs.size() && n.pairs[i].before(n.previous[j]))) {
            n.events.push_back({n.pairs[i++], true});
        } else if (i >= n.pairs.size() || n.previous[j].before(n.pairs[i])) {
            n.events.push_back({n.previous[j++], false});
        } else {
            ++i;
            ++j;
        }
    }
    n.previous.swap(n.pairs);
}

namespace {

// Calls every component not marked removed on an active object. Exceptions are logged per handler,
// so one that throws does not keep the rest from hearing the event.
template <typename F>
void toComponents(GameObject& object, F&& call) {
    if (!object.activeInHierarchy()) return;
    // By index: a handler may add components to the object.
    const auto& list = object.components();
    // The size is read again on each pass, so components appended by a handler are called for this
    // event too.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->isRemoved()) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log::error("physics event handler failed: ", e.what());
        } catch (...) {
            Log::error("physics event handler failed");
        }
    }
}

// The collider's object hears of it, and the object of the body it belongs to when that is another object.
template <typename F>
void toReceivers(Collider& receiver, Rigidbody* body, F&& call) {
    GameObject& own = receiver.gameObject();
    toComponents(own, call);
    // Comparing the objects keeps a collider that sits on its body's own object from hearing the
    // same event twice.
    if (body && !body->isRemoved() && &body->gameObject() != &own) toComponents(body->gameObject(), call);
}

}  // namespace

// Hands out the events gathered by collectContacts(), side a before side b. Handlers may destroy
// either collider, so the pair's handles are read again before the second side is told.
void PhysicsWorld::deliverEvents() {
    Native& n = *native_;
    for (size_t k = 0; k < n.events.size(); ++k) {
        // Copied, so the event does not depend on the list's storage while handlers run.
        const PendingEvent ev = n.events[k];
        Collider* a = ev.pair.a.get();
        Collider* b = ev.pair.b.get();
        if (!a || !b) continue;
        // Leaving the world (deactivated, destroyed, hidden) ends contacts without an exit.
        if (!ev.enter && (!a->inPhysicsWorld() || !b->inPhysicsWorld())) continue;
        if (ev.pair.trigger) {
            if (ev.enter) {
                toReceivers(*a, a->native_->body, [b](Component& c) { c.onTriggerEnter(*b); });
                if (Collider* bb = ev.pair.b.get(); bb && ev.pair.a.get())
                    toReceivers(*bb, bb->native_->body, [&ev](Component& c) { c.onTriggerEnter(*ev.pair.a.get()); });
            } else {
                toReceivers(*a, a->native_->body, [b](Component& c) { c.onTriggerExit(*b); });
                if (Collider* bb = ev.pair.b.get(); bb && ev.pair.a.get())
                    toReceivers(*bb, bb->native_->body, [&ev](Component& c) { c.onTriggerExit(*ev.pair.a.get()); });
            }
            continue;
        }
        // Both views are filled in before any handler runs, so side b gets the values as they were
        // before side a reacted. A normal of (0, 1, 0) for a becomes (0, -1, 0) for b.
        Collision toA{b,
                      b->native_->inCompound ? b->native_->body : nullptr,
                      &b->gameObject(),
                      ev.pair.relativeVelocity,
                      ev.pair.point,
                      ev.pair.normal};
        Collision toB{a,
                      a->native_->inCompound ? a->native_->body : nullptr,
                      &a->gameObject(),
                      -ev.pair.relativeVelocity,
                      ev.pair.point,
                      -ev.pair.normal};
        if (ev.enter)
            toReceivers(*a, a->native_->body, [&toA](Component& c) { c.onCollisionEnter(toA); });
        else
            toReceivers(*a, a->native_->body, [&toA](Component& c) { c.onCollisionExit(toA); });
        // If either collider went away during side a's handlers, side b is not told, since toB
        // points at a and its receiver is b.
        if (!ev.pair.a.get() || !ev.pair.b.get()) continue;
        if (ev.enter)
            toReceivers(*b, b->native_->body, [&toB](Component& c) { c.onCollisionEnter(toB); });
        else
            toReceivers(*b, b->native_->body, [&toB](Component& c) { c.onCollisionExit(toB); });
    }
    n.events.clear();
}

}  // namespace eng
