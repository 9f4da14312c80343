// Costs of the round's rooms: one frame with a furnished room and its opened neighbour, every prop body kept
// awake, the building of one room with all its props made and shown at once, the break and spark pools, and the
// physics layer against Bullet's own step with many furnished rooms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "content/content.h"
#include "core/core.h"
#include "pickups/pickups.h"
#include "platform/app/Engine.h"
#include "platform/os/AllocationCounter.h"
#include "platform/os/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/physics.h"
#include "props/props.h"
#include "round/round.h"

namespace {

void reportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(eng::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
}

struct World {
    eng::Engine engine;
    World() {
        eng::Log::setLevel(eng::LogLevel::Error);
        ruckmill::PreferencesStore::shared().setFolders("/nonexistent-bench", "/nonexistent-bench/files");
        ruckmill::content::registerContent(engine.resources());
        ruckmill::Room::resetStatics();
        ruckmill::resetTemplateReplacers();
        ruckmill::TheDevice::performanceTier = 3;
        ruckmill::CollisionLayers::apply();
        eng::Time::setFixedDeltaTime(0.03f);
        ruckmill::Room::shuffleRoomOrder();
    }
    ~World() { ruckmill::Room::resetStatics(); }
};

void BM_FrameWithTwoFurnishedRoomsAwake(benchmark::State& state) {
    World w;
    auto* first =
        eng::Resources::instantiate("NewRoomLoaderFolder/Level2/RoomLoader_Bullpen")->getComponent<ruckmill::Room>();
    first->activate();
    w.engine.runFrames(60);  // the neighbour furnishes itself
    auto* door = first->myDoor->getComponent<ruckmill::AbstractHealth>();
    door->changeHealthBy(-door->currentHealth);
    w.engine.runFrames(60);
    std::vector<eng::Rigidbody*> bodies;
    for (eng::GameObject* g : w.engine.world().objects())
        if (auto* b = g->getComponent<eng::Rigidbody>(); b && b->inPhysicsWorld()) bodies.push_back(b);
    uint64_t before = eng::AllocationCounter::count();
    for (auto _ : state) {
        for (eng::Rigidbody* b : bodies) b->wakeUp();
        w.engine.runFrame();
    }
    reportAllocations(state, before);
    state.counters["awake_bodies"] = static_cast<double>(bodies.size());
}
BENCHMARK(BM_FrameWithTwoFurnishedRoomsAwake)->Unit(benchmark::kMillisecond);

void BM_BuildOneRoom(benchmark::State& state) {
    World w;
    int props = 0;
    for (auto _ : state) {
        eng::GameObject* room = eng::Resources::instantiate("NewRoomLoaderFolder/Level3/RoomLoader_Floor");
        auto* r = room->getComponent<ruckmill::Room>();
        r->loader->activateNow();  // every placeholder made and shown in this frame
        state.PauseTiming();
        props = 0;
        for (eng::GameObject* g : w.engine.world().objects())
            props += g->getComponent<ruckmill::PropTypeComponent>() != nullptr;
        eng::GameObject::destroy(room);
        w.engine.runFrame();
        state.ResumeTiming();
    }
    state.counters["props"] = props;
}
BENCHMARK(BM_BuildOneRoom)->Unit(benchmark::kMillisecond);

// The round's load: every break piece and hit-spark emitter made and parked.
void BM_BuildBreakAndSparkPools(benchmark::State& state) {
    World w;
    int pieces = 0;
    for (auto _ : state) {
        eng::GameObject* holder = eng::GameObject::create("Game");
        auto* pool = holder->addComponent<ruckmill::PropBreakPool>();
        pool->finishBuilding();
        holder->addComponent<ruckmill::DamageParticlePool>();
        state.PauseTiming();
        pieces = static_cast<int>(pool->poolParent()->transform().children().size());
        eng::GameObject::destroy(pool->poolParent());
        eng::GameObject::destroy(ruckmill::DamageParticlePool::instance()->poolParent());
        eng::GameObject::destroy(holder);
        w.engine.runFrame();
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_BuildBreakAndSparkPools)->Unit(benchmark::kMillisecond);

// The physics layer at the scale of a long round: K furnished rooms side by side, their props all awake (woken
// before every step) or all asleep, each fixed step timed whole against the time Bullet's own step took in it.
void propsAtScale(benchmark::State& state, bool awake) {
    World w;
    const int rooms = static_cast<int>(state.range(0));
    for (int k = 0; k < rooms; ++k) {
        eng::GameObject* room = eng::Resources::instantiate("NewRoomLoaderFolder/Level3/RoomLoader_Floor");
        room->transform().setPosition({static_cast<float>(k) * 120.f, 0.f, 0.f});
        room->getComponent<ruckmill::Room>()->loader->activateNow();
    }
    w.engine.runFrames(3);
    std::vector<eng::Rigidbody*> bodies;
    for (eng::GameObject* g : w.engine.world().objects())
        if (auto* b = g->getComponent<eng::Rigidbody>(); b && b->inPhysicsWorld()) bodies.push_back(b);
    eng::PhysicsWorld& physics = eng::PhysicsWorld::current();
    const float step = eng::Time::fixedDeltaTime();
    for (int i = 0; i < 240; ++i) physics.fixedStep(step);  // settled where they stand
    double layer = 0.0, bullet = 0.0;
    for (auto _ : state) {
        for (eng::Rigidbody* b : bodies) awake ? b->wakeUp() : b->sleep();
        const double bulletBefore = physics.bulletStepSeconds();
        auto t0 = std::chrono::steady_clock::now();
        physics.fixedStep(step);
        layer += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bullet += physics.bulletStepSeconds() - bulletBefore;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["props"] = static_cast<double>(bodies.size());
    state.counters["layer_us"] = layer / n * 1e6;
    state.counters["bullet_us"] = bullet / n * 1e6;
    state.counters["ratio"] = bullet > 0.0 ? layer / bullet : 0.0;
}
void BM_PropsAtScaleAwake(benchmark::State& state) { propsAtScale(state, true); }
void BM_PropsAtScaleAsleep(benchmark::State& state) { propsAtScale(state, false); }
BENCHMARK(BM_PropsAtScaleAwake)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropsAtScaleAsleep)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
