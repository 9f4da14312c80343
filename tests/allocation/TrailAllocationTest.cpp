// The weapons' dressing in play: a trail rebuilt every frame as its blade swings and stops, and tracers fired
// from their pool, allocate nothing once warm.
#include <gtest/gtest.h>

#include <cmath>

#include "content/combat/WeaponDressing.h"
#include "platform/os/AllocationCounter.h"
#include "platform/render/render.h"
#include "platform/resources/Resources.h"
#include "platform/scene/scene.h"
#include "round/GameCamera.h"
#include "round/Projectile.h"
#include "round/ProjectileLauncher.h"
#include "round/ProjectilePool.h"
#include "round/TimedTrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

// Swings in a circle for 24 frames, rests for 12: points come and go and the ribbon breaks and starts again.
class Swinger : public eng::Component {
public:
    void update() override {
        ++frames;
        if (frames % 36 >= 24) return;
        float a = static_cast<float>(frames) * 0.3f;
        transform().setPosition({std::cos(a) * 1.5f, 1.f, std::sin(a) * 1.5f + 6.f});
    }
    int frames = 0;
};

class SwitchTrail : public eng::Component {
public:
    void update() override {
        ++frames;
        if (TimedTrailRenderer* t = trail.get()) t->emit = frames % 36 < 24;
    }
    eng::Handle<TimedTrailRenderer> trail;
    int frames = 0;
};

class DressingAllocation : public eng::test::EngineFixture {
protected:
    DressingAllocation() {
        eng::GameObject* eye = eng::GameObject::create("GameCamera");
        eye->transform().setPosition({0, 8, -4});
        eye->transform().lookAt({0, 1, 6});
        GameCamera::cam = eye->addComponent<eng::Camera>();
    }
    ~DressingAllocation() override { GameCamera::cam.reset(); }
};

TEST_F(DressingAllocation, ATrailRebuiltEveryFrameAllocatesNothingOnceWarm) {
    ASSERT_TRUE(eng::AllocationCounter::enabled());
    eng::GameObject* blade = eng::GameObject::create("TrailPoint");
    auto* trail = blade->addComponent<TimedTrailRenderer>();
    trail->lifeTime = 0.3f;
    trail->colors = {{1, 1, 1, 0.8f}, {0.5f, 0.8f, 1, 0.3f}, {0.5f, 0.8f, 1, 0}};
    trail->sizes = {1.f, 0.3f};
    trail->autoDestruct = false;
    blade->addComponent<Swinger>();
    blade->addComponent<SwitchTrail>()->trail = trail;
    runFrames(200);
    const eng::Mesh* mesh = trail->mesh();
    ASSERT_NE(mesh, nullptr);
    uint32_t versionBefore = mesh->version(eng::MeshArray::Vertices);
    uint64_t before = eng::AllocationCounter::count();
    runFrames(300);
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
    // Rebuilt nearly every frame of the swings, and drawn.
    EXPECT_GT(mesh->version(eng::MeshArray::Vertices) - versionBefore, 150u);
    EXPECT_GT(trail->points().size(), 0u);
}

TEST_F(DressingAllocation, TracersFiredFromTheirPoolAllocateNothingOnceWarm) {
    ASSERT_TRUE(eng::AllocationCounter::enabled());
    content::registerTracer(eng::Resources::registry());
    eng::GameObject* muzzle = eng::GameObject::create("Launcher");
    muzzle->transform().setPosition({0, 1, 0});
    auto* launcher = muzzle->addComponent<ProjectileLauncher>();
    ProjectilePool* pool = launcher->m_pool.get();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->queuelength(), ProjectilePool::projektileCount);
    // The launcher sprays on its own; the pool fires straight as well, one a frame, round its ring.
    class Trigger : public eng::Component {
    public:
        void update() override {
            if (ProjectilePool* p = pool.get()) p->shootProjectile({0, 1, 0}, {0, 1, 30}, 0.3f);
            ++shots;
        }
        eng::Handle<ProjectilePool> pool;
        int shots = 0;
    };
    auto* trigger = eng::GameObject::create("Trigger")->addComponent<Trigger>();
    trigger->pool = pool;
    runFrames(120);
    uint64_t before = eng::AllocationCounter::count();
    runFrames(300);
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
    EXPECT_GE(trigger->shots, 400);
    int flying = 0;
    for (int i = 0; i < pool->queuelength(); ++i) flying += pool->at(i)->gameObject().activeSelf();
    EXPECT_GT(flying, 10);
}

}  // namespace
}  // namespace ruckmill
