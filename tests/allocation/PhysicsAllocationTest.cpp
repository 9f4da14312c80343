// The physics step, its events and the queries allocate nothing from the heap once the scene has settled.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/os/AllocationCounter.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Swings a trigger back and forth through a row of boxes and queries around it every frame.
class Sweeper : public Component {
public:
    void fixedUpdate() override {
        // The phase advances per physics step, not per second: the sine repeats after 2π / 0.05,
        // about 126 steps, so the trigger travels between x = -8 and x = 8 and back in that many.
        phase += 0.05f;
        transform().setPosition({std::sin(phase) * 8.f, 0.5f, 0});
    }
    void update() override {
        Vector3 p = transform().position();
        found += Physics::overlapSphere(p, 2.f, colliders);
        found += Physics::raycastAll(p + Vector3{0, 5, 0}, Vector3::down(), hits, 10.f);
        found += Physics::capsuleCastAll(p, p + Vector3{0, 1, 0}, 0.3f, Vector3::forward(), hits, 5.f);
        found += Physics::checkSphere(p, 0.5f) ? 1 : 0;
    }
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
    float phase = 0.f;
    int found = 0, enters = 0, exits = 0;
    // Fixed buffers of 16 that live as long as the component, so the queries write into memory
    // that is already there. The ray and capsule casts share hits, the later overwriting the
    // earlier, which is fine while just their counts are used.
    std::array<Collider*, 16> colliders{};
    std::array<RaycastHit, 16> hits{};
};

TEST(PhysicsQuietFrame, StepsEventsAndQueriesAllocateNothingOnceWarm) {
    ASSERT_TRUE(AllocationCounter::enabled());
    Engine engine(testSettings());
    Time::setFixedDeltaTime(1.f / 64.f);
    GameObject* floor = GameObject::create("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({100, 1, 100});
    for (int i = 0; i < 60; ++i) {
        GameObject* g = GameObject::create("box");
        // Three layers of 20: for i = 45, x is 45 % 20 - 10 = -5 and y is 0.5 + 2 * 1.1 = 2.7.
        g->transform().setPosition({static_cast<float>(i % 20) - 10.f, 0.5f + static_cast<float>(i / 20) * 1.1f, 0});
        g->addComponent<BoxCollider>();
        g->addComponent<Rigidbody>();
    }
    GameObject* sweeper = GameObject::create("sweeper");
    sweeper->addComponent<SphereCollider>()->setTrigger(true);
    sweeper->addComponent<Rigidbody>()->setKinematic(true);
    auto* s = sweeper->addComponent<Sweeper>();
    engine.runFrames(400);
    uint64_t before = AllocationCounter::count();
    // Read after the warm-up, so a higher count later proves that trigger events were raised
    // inside the counted stretch. found has no such baseline and covers the whole run.
    int entersBefore = s->enters;
    engine.runFrames(200);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_GT(s->enters, entersBefore);
    EXPECT_GT(s->found, 0);
}

// Counts the collisions its box enters.
class Landing : public Component {
public:
    void onCollisionEnter(const Collision&) override { ++*entered; }
    int* entered = nullptr;
};

// A room's busiest step comes late in a long run (a blast among the most pieces yet): the contact lists and
// the solver's lists must already hold it rather than grow in that frame. Three hundred boxes hover just above
// the floor, their pairs with it made but not touching, then drop onto it in one step: more points and pairs
// than any step before.
TEST(PhysicsQuietFrame, TheBusiestStepYetAllocatesNothing) {
    ASSERT_TRUE(AllocationCounter::enabled());
    Engine engine(testSettings());
    Time::setFixedDeltaTime(1.f / 64.f);
    GameObject* floor = GameObject::create("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({100, 1, 100});
    int entered = 0;
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 300; ++i) {
        GameObject* g = GameObject::create("box");
        g->transform().setPosition(
            {static_cast<float>(i % 20) * 1.5f - 15.f, 0.53f, static_cast<float>(i / 20) * 1.5f - 11.f});
        g->addComponent<BoxCollider>();
        auto* body = g->addComponent<Rigidbody>();
        body->setUseGravity(false);
        boxes.push_back(body);
        g->addComponent<Landing>()->entered = &entered;
    }
    engine.runFrames(30);
    ASSERT_EQ(entered, 0) << "the boxes touched the floor before they were dropped";
    uint64_t before = AllocationCounter::count();
    for (Rigidbody* body : boxes) body->setVelocity({0, -2.f, 0});
    engine.runFrames(30);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(entered, 300);
}

}  // namespace
}  // namespace eng::test
