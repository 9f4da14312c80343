// Costs of the physics layer: falling boxes through the engine against the same world on bare Bullet, and the
// queries the damage shapes make (sphere overlap, capsule sweep), with heap allocations per query.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/os/AllocationCounter.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace {

// Drops the same 300 boxes in two worlds, one made of game objects and one of raw Bullet bodies,
// and times only the stepping loops so the two durations can be divided. Positions, step length
// and step count are shared, which keeps the worlds comparable. The query benchmarks use a
// prepared scene instead: they run the query once untimed, read the allocation counters, then loop
// and divide the growth by the iterations.
constexpr int BOXES = 300;
constexpr int STEPS = 600;
constexpr float STEP = 1.f / 60.f;

// Box 257, for example, gets x = 7 * 1.5 = 10.5, y = 2 + 2 * 1.5 = 5 and z = 5 * 1.5 = 7.5. Unit
// boxes at this spacing start with gaps of 0.5.
eng::Vector3 boxStart(int i) {
    // A 10 x 10 grid, three layers high, spaced so they fall and land apart from each other.
    return {static_cast<float>(i % 10) * 1.5f, 2.f + static_cast<float>(i / 100) * 1.5f,
            static_cast<float>((i / 10) % 10) * 1.5f};
}

double runLayer() {
    eng::Engine engine;
    eng::PhysicsWorld& world = eng::PhysicsWorld::current();
    eng::GameObject* floor = eng::GameObject::create("floor");
    // Centred half a unit down with a height of 1, so the floor's top face lies at y = 0.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<eng::BoxCollider>()->setSize({200, 1, 200});
    for (int i = 0; i < BOXES; ++i) {
        eng::GameObject* g = eng::GameObject::create("box");
        g->transform().setPosition(boxStart(i));
        g->addComponent<eng::BoxCollider>();
        // Matches the Bullet side, whose construction info leaves angular damping at zero; a
        // different drag would make the boxes tumble differently.
        g->addComponent<eng::Rigidbody>()->setAngularDrag(0.f);
    }
    // Called before the clock starts, so its cost stays out of the step time.
    world.syncTransforms();
    auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < STEPS; ++s) world.fixedStep(STEP);
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count();
}

double runBullet(int solverIterations) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet's own default is 10 iterations, so the count must be set for both solvers to do equal
    // work.
    world.getSolverInfo().m_numIterations = solverIterations;
    // Bullet takes half extents: this is the same 200 x 1 x 200 floor as in the layer's world.
    btBoxShape floorShape(btVector3(100, 0.5f, 100));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&floor);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    // Without an inertia the boxes could not rotate on impact. For 1 kg and unit sides it is 1/6
    // on each axis.
    boxShape.calculateLocalInertia(1.f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < BOXES; ++i) {
        eng::Vector3 p = boxStart(i);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &boxShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    auto t0 = std::chrono::steady_clock::now();
    // Zero substeps makes Bullet advance by exactly the given time in one step, without
    // accumulating or interpolating.
    for (int s = 0; s < STEPS; ++s) world.stepSimulation(STEP, 0, STEP);
    auto t1 = std::chrono::steady_clock::now();
    // The world holds plain pointers, and the bodies, declared after it, are destroyed before it.
    // They must be taken out first or its destructor would visit dead objects. This happens after
    // the second clock reading.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&floor);
    return std::chrono::duration<double>(t1 - t0).count();
}

// Both worlds in one run, alternating, so the ratio compares like with like on the same machine state; the
// ratio of the fastest runs of each is the one that other load on the machine disturbs least.
void BM_FallingBoxesLayerAgainstBullet(benchmark::State& state) {
    double layer = 0.0, bullet = 0.0, bestLayer = 1e9, bestBullet = 1e9;
    for (auto _ : state) {
        double l = runLayer();
        double b = runBullet(6);  // the layer's default, as in the game
        layer += l;
        bullet += b;
        bestLayer = std::min(bestLayer, l);
        bestBullet = std::min(bestBullet, b);
    }
    // The counters hold the stepping cost; the benchmark's own time also includes building and
    // destroying both worlds.
    double n = static_cast<double>(state.iterations());
    state.counters["layer_ms"] = layer / n * 1e3;
    state.counters["bullet_ms"] = bullet / n * 1e3;
    state.counters["ratio_mean"] = layer / bullet;
    state.counters["ratio_best"] = bestLayer / bestBullet;
}
BENCHMARK(BM_FallingBoxesLayerAgainstBullet)->Unit(benchmark::kMillisecond)->Iterations(8);

// 500 unit boxes on a 20 x 25 grid on the props layer, resting on nothing (no gravity), plus a floor.
struct QueryScene {
    // As a member, the engine is built before the constructor body creates objects, and it lives
    // as long as the fixture.
    eng::Engine engine;
    QueryScene() {
        eng::GameObject* floor = eng::GameObject::create("floor");
        // Layer 12 is in neither query mask, so the floor does not count as a hit.
        floor->setLayer(12);
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<eng::BoxCollider>()->setSize({200, 1, 200});
        for (int i = 0; i < 500; ++i) {
            eng::GameObject* g = eng::GameObject::create("prop");
            g->setLayer(13 + (i % 2));
            // The grid reaches x = 28.5 and z = 36. Prop 250 stands at (15, 0.5, 18), exactly the
            // centre of the sphere query.
            g->transform().setPosition({static_cast<float>(i % 20) * 1.5f, 0.5f, static_cast<float>(i / 20) * 1.5f});
            g->addComponent<eng::BoxCollider>();
            g->addComponent<eng::Rigidbody>()->setUseGravity(false);
        }
        for (int i = 0; i < 10; ++i) eng::PhysicsWorld::current().fixedStep(STEP);
    }
};

// Both starting counts must be read right before the loop, and this must run after it, when the
// iteration count is final.
void reportAllocations(benchmark::State& state, uint64_t heapBefore, uint64_t bulletBefore) {
    double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_query"] = static_cast<double>(eng::AllocationCounter::count() - heapBefore) / n;
    state.counters["bullet_allocs_per_query"] =
        static_cast<double>(eng::AllocationCounter::bulletCount() - bulletBefore) / n;
}

void BM_SphereOverlapOver500Bodies(benchmark::State& state) {
    QueryScene scene;
    std::array<eng::Collider*, 100> buffer{};
    const uint32_t mask = eng::layerBit(13) | eng::layerBit(14) | eng::layerBit(20);
    eng::Physics::overlapSphere({15, 0.5f, 18}, 4.f, buffer, mask);  // warm the pools
    uint64_t heap = eng::AllocationCounter::count(), bullet = eng::AllocationCounter::bulletCount();
    int found = 0;
    for (auto _ : state) {
        // The 5 x 5 block around the centre prop overlaps: its corner boxes come within about 3.54
        // of the centre, inside the radius of 4. The result stays well below the buffer's 100
        // entries.
        found = eng::Physics::overlapSphere({15, 0.5f, 18}, 4.f, buffer, mask);
        benchmark::DoNotOptimize(found);
    }
    reportAllocations(state, heap, bullet);
    state.counters["hits"] = found;
}
BENCHMARK(BM_SphereOverlapOver500Bodies)->Unit(benchmark::kMicrosecond);

void BM_CapsuleSweepAllHits(benchmark::State& state) {
    QueryScene scene;
    std::array<eng::RaycastHit, 100> buffer{};
    const uint32_t mask = eng::layerBit(13) | eng::layerBit(14) | eng::layerBit(20);
    auto sweep = [&] {
        // Sweeps from x = -2 to 33 along the row at z = 18, crossing its 20 props. The
        // neighbouring rows' faces are 1 unit away, beyond the 0.3 radius.
        return eng::Physics::capsuleCastAll({-2, 0.2f, 18}, {-2, 0.8f, 18}, 0.3f, eng::Vector3::right(), buffer, 35.f,
                                            mask);
    };
    sweep();
    uint64_t heap = eng::AllocationCounter::count(), bullet = eng::AllocationCounter::bulletCount();
    int found = 0;
    for (auto _ : state) {
        found = sweep();
        benchmark::DoNotOptimize(found);
    }
    reportAllocations(state, heap, bullet);
    state.counters["hits"] = found;
}
BENCHMARK(BM_CapsuleSweepAllHits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
