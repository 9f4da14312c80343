// Small physics helpers kept from the tool set; content may place them, nothing in the game calls them.
#pragma once

#include <array>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace ruckmill {

class TestRigidBodies : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> m_rigidbody;

    void start() override { m_rigidbody = getComponent<eng::Rigidbody>(); }
    void putToSleep() {
        if (eng::Rigidbody* body = m_rigidbody.get()) body->sleep();
    }
};

class UseCustomSolverIterations : public eng::Component {
public:
    int solverIterations = 1;

    void awake() override {
        if (auto* body = getComponent<eng::Rigidbody>()) body->setSolverIterations(solverIterations);
    }
};

class RaycastHitTable {
public:
    static constexpr int SIZE = 100;
    static inline std::array<eng::RaycastHit, SIZE> colliders{};
};

class LookAtTool : public eng::Component {
public:
    eng::Handle<eng::GameObject> myTransform;
    eng::Handle<eng::GameObject> target;

    // What an editor's reset would do: aim this object itself.
    void reset() { myTransform = &gameObject(); }
    void lookAtTarget() {
        eng::GameObject* self = myTransform.get();
        eng::GameObject* aim = target.get();
        if (self && aim) self->transform().lookAt(aim->transform().position());
    }
};

}  // namespace ruckmill
