// The effect components that end with their particle system: by its duration, by a fixed time, or once it is
// no longer alive; the spark emitters among them give their place in the spark pool back exactly once.
#include <gtest/gtest.h>

#include <functional>

#include "core/lifetime/ActiveSparkEmitters.h"
#include "core/lifetime/DestroyAfterDuration.h"
#include "core/lifetime/DestroyParticleSystemAfterTime.h"
#include "core/lifetime/DisableAfterParticleSystemComplete.h"
#include "core/lifetime/ParticleSystemAutoDestruct.h"
#include "platform/os/Log.h"
#include "platform/particles/particles.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

using eng::GameObject;
using eng::Handle;
using eng::ParticleSettings;
using eng::ParticleSystem;

// A burst at the start of one cycle; nothing after it.
ParticleSettings oneShot(float duration, float lifetime) {
    // With no steady emission, a burst of 10 at time 0 is all there is. Equal lower and upper
    // bounds take the chance out of the lifetime, so the last particle dies exactly \"lifetime\"
    // seconds after the start and the tests can set narrow time windows.
    ParticleSettings s;
    s.looping = false;
    s.duration = duration;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, 10}};
    s.startLifetime = {lifetime, lifetime};
    s.startSpeed = {0.f, 0.f};
    return s;
}

class ParticleLifetimeTest : public eng::test::EngineFixture {
protected:
    // With a parent the effect becomes its child, which lets a test tell apart components that
    // wait for the whole tree and those that watch only their own system.
    GameObject* effect(ParticleSettings s, GameObject* parent = nullptr) {
        GameObject* g = parent ? parent->createChild("Child") : GameObject::create("Sparks");
        g->addComponent<ParticleSystem>(std::move(s));
        return g;
    }
};

TEST_F(ParticleLifetimeTest, DestroyAfterDurationRemovesTheObjectAfterOneCycleAndATenth) {
    GameObject* g = effect(oneShot(1.f, 5.f));
    g->addComponent<DestroyAfterDuration>();
    Handle<GameObject> h(g);
    // The limit is 1.0 + 0.1 = 1.1 s, between the checks at 1.05 s and 1.15 s. The particles would
    // live for 5 s, so the duration alone decides.
    runSeconds(1.05);
    ASSERT_TRUE(h);
    runSeconds(0.1);
    EXPECT_FALSE(h);
}

TEST_F(ParticleLifetimeTest, DestroyParticleSystemAfterTimeWaitsFromItsFirstFrameAndGivesTheEmitterBackOnce) {
    GameObject* g = effect(oneShot(0.2f, 0.1f));
    auto* c = g->addComponent<DestroyParticleSystemAfterTime>();
    EXPECT_FLOAT_EQ(c->destroyTime, 1.01f);
    Handle<GameObject> h(g);
    // Starts at 2, not 1, because the count stops at zero: from 1 a second give-back would go
    // unnoticed, while from 2 it would leave 0 instead of 1.
    ActiveSparkEmitters::count = 2;
    runSeconds(1.0);
    ASSERT_TRUE(h);  // the particles are long gone, the time is not up
    EXPECT_EQ(ActiveSparkEmitters::count, 2);
    runSeconds(0.05);
    EXPECT_FALSE(h);
    // Runs on well after the removal, so that a late second give-back would still be caught.
    runSeconds(1.0);
    EXPECT_EQ(ActiveSparkEmitters::count, 1);
}

TEST_F(ParticleLifetimeTest, AutoDestructWaitsForItsOwnSystemOnlyAndCountsOnce) {
    GameObject* g = effect(oneShot(0.25f, 0.5f));
    effect(oneShot(0.25f, 3.f), g);  // a child still showing particles does not hold it
    g->addComponent<ParticleSystemAutoDestruct>();
    Handle<GameObject> h(g);
    ActiveSparkEmitters::count = 2;
    // The object's own particles die at 0.5 s, between the checks at 0.45 s and 0.55 s. The
    // child's last until 3 s and must not delay the removal.
    runSeconds(0.45);
    ASSERT_TRUE(h);
    runSeconds(0.1);
    EXPECT_FALSE(h);
    runFrames(3);
    EXPECT_EQ(ActiveSparkEmitters::count, 1);
}

TEST_F(ParticleLifetimeTest, GivingBackMoreEmittersThanCountedStopsAtZero) {
    ActiveSparkEmitters::count = 1;
    // Two effects end but only one was counted, so the second give-back must leave the count at 0
    // rather than take it to -1.
    for (int i = 0; i < 2; ++i) effect(oneShot(0.1f, 0.1f))->addComponent<ParticleSystemAutoDestruct>();
    runSeconds(0.5);
    EXPECT_EQ(ActiveSparkEmitters::count, 0);
}

TEST_F(ParticleLifetimeTest, AutoDestructKeepsALoopingSystem) {
    // Particles live 0.1 s and the cycle lasts 0.25 s, so there are moments with no particles at
    // all. An empty moment must not be taken for the end of a looping system.
    ParticleSettings s = oneShot(0.25f, 0.1f);
    s.looping = true;
    GameObject* g = effect(s);
    g->addComponent<ParticleSystemAutoDestruct>();
    Handle<GameObject> h(g);
    runSeconds(3.0);
    EXPECT_TRUE(h);
}

TEST_F(ParticleLifetimeTest, DisableAfterCompleteWaitsForTheChildrenAndWorksAgainWhenShownAgain) {
    GameObject* g = effect(oneShot(0.25f, 0.25f));
    GameObject* child = effect(oneShot(0.25f, 1.f), g);
    g->addComponent<DisableAfterParticleSystemComplete>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The parent's particles are gone after 0.25 s; the child's live for 1.0 s and keep the
        // object on. The checks at 0.9 s and 1.1 s lie on either side of that.
        runSeconds(0.9);
        ASSERT_TRUE(g->activeSelf());
        EXPECT_GT(child->getComponent<ParticleSystem>()->particleCount(), 0);
        runSeconds(0.2);
        EXPECT_FALSE(g->activeSelf());
        // Switched off but not destroyed, so the same object can be shown again for the second
        // round.
        EXPECT_FALSE(g->isMarkedForDestroy());
        // A pool shows it again: the systems play on enable and the component watches them anew.
        g->setActive(true);
    }
}

TEST_F(ParticleLifetimeTest, WithoutAParticleSystemEachWarnsOnceAndKeepsTheObject) {
    const std::function<void(GameObject*)> adders[] = {
        [](GameObject* g) { g->addComponent<DestroyAfterDuration>(); },
        [](GameObject* g) { g->addComponent<ParticleSystemAutoDestruct>(); },
        [](GameObject* g) { g->addComponent<DisableAfterParticleSystemComplete>(); },
    };
    for (size_t i = 0; i < std::size(adders); ++i) {
        SCOPED_TRACE(i);
        eng::LogCapture log;
        GameObject* g = GameObject::create("Plain");
        adders[i](g);
        Handle<GameObject> h(g);
        // A full second covers many frames, so a component that repeated its warning each frame
        // would break the count of one.
        runSeconds(1.0);
        ASSERT_TRUE(h);
        EXPECT_TRUE(g->activeSelf());
        EXPECT_FALSE(g->isMarkedForDestroy());
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains("no particle system"));
    }
}

}  // namespace
}  // namespace ruckmill
