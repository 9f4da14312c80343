// A small physics scene on the test engine: one fixed step per frame, helpers for boxes, spheres and floors.
#pragma once

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {

// Base of the physics tests. Its helpers set layer, position and collider before adding a
// Rigidbody, and return raw pointers that dangle once a test destroys the object.
class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() {
        // Matches the physics step to the frame length, so runFrames(n) advances n fixed steps.
        // The expected distances in the tests depend on it.
        Time::setFixedDeltaTime(static_cast<float>(TEST_STEP));
        // The base fixture is already constructed here, so the engine is set up before the world
        // is looked up. The pointer is borrowed and never deleted by the fixture.
        world_ = &PhysicsWorld::current();
    }

    PhysicsWorld& physics() { return *world_; }

    // Has no Rigidbody, which is what makes it static.
    GameObject* staticBox(Vector3 position, Vector3 size, int layer = 0, const char* name = "wall") {
        GameObject* g = GameObject::create(name);
        g->setLayer(layer);
        g->transform().setPosition(position);
        g->addComponent<BoxCollider>()->setSize(size);
        return g;
    }
    GameObject* floor(float top = 0.f, int layer = 12) {
        // The slab is 1 thick, so its centre lies half a unit below the surface: a top of 9.5
        // gives a centre of 9.
        return staticBox({0, top - 0.5f, 0}, {100, 1, 100}, layer, "floor");
    }
    Rigidbody* dynamicBox(Vector3 position, Vector3 size = Vector3::one(), int layer = 0, float mass = 1.f) {
        GameObject* g = GameObject::create("box");
        g->setLayer(layer);
        g->transform().setPosition(position);
        g->addComponent<BoxCollider>()->setSize(size);
        Rigidbody* b = g->addComponent<Rigidbody>();
        b->setMass(mass);
        return b;
    }
    Rigidbody* floatingSphere(Vector3 position, float radius = 0.5f, int layer = 0) {
        GameObject* g = GameObject::create("ball");
        g->setLayer(layer);
        g->transform().setPosition(position);
        g->addComponent<SphereCollider>()->setRadius(radius);
        Rigidbody* b = g->addComponent<Rigidbody>();
        // Without gravity the sphere stays where it is placed until something moves it.
        b->setUseGravity(false);
        return b;
    }
    // One frame is one fixed step here.
    void steps(int n) { runFrames(n); }

    PhysicsWorld* world_ = nullptr;
};

}  // namespace eng::test
