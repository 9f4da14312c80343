// Per-frame costs of the engine core: update hooks, waiting routines, routine tear-down and scene-wide messages.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/os/AllocationCounter.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"

namespace {

// Fills a world with components whose hooks do almost nothing, so the measured time is mostly the
// engine's own dispatch and bookkeeping. The steady cases run warm-up frames or a first message
// before reading the allocation counter, then report its growth per iteration. The tear-down cases
// create a fresh set of objects in each iteration and report time per object, so runs of different
// sizes can be compared. All engines here use the same virtual step of 1/60 s.
eng::EngineSettings settings() {
    eng::EngineSettings s;
    s.virtualStep = 1.0 / 60.0;
    return s;
}

class Ticker : public eng::Component {
public:
    void update() override { value_ += 1.f; }
    float value_ = 0.f;
};

class Waiter : public eng::Component {
public:
    void start() override { startRoutine(loop()); }
    int resumes = 0;

private:
    eng::Routine loop() {
        for (;;) {
            // The wait hands control back to the engine; without it this endless loop would never
            // let the frame finish.
            co_await eng::WaitFrames(1);
            ++resumes;
        }
    }
};

// Many routines of one object, some long waits, as a busy prop has.
class Holder : public eng::Component {
public:
    // At 1/60 s a frame, the waits last 30 and 1800 frames. The benchmark destroys the object
    // after a few frames, so both are still pending then and only "tick" has been resuming.
    void start() override {
        startRoutine(wait(0.5f), "blink");
        startRoutine(wait(30.f), "fade");
        startRoutine(frames(), "tick");
    }

private:
    eng::Routine wait(float seconds) {
        for (;;) co_await eng::WaitSeconds(seconds);
    }
    eng::Routine frames() {
        for (;;) co_await eng::WaitFrames(1);
    }
};

class Listener : public eng::Component {
public:
    const eng::MessageTable* messageTable() const override {
        // Static, so the table is built once, shared by all listeners, and still valid after the
        // pointer is returned.
        static const eng::MessageTable table = eng::MessageTable().on("OnPing", &Listener::onPing);
        return &table;
    }
    void onPing(int v) { sum_ += v; }
    long sum_ = 0;
};

// Call it after the loop, with a count read after the warm-up; otherwise setup allocations would
// be spread over the iterations.
void reportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(eng::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
}

void BM_FrameWith10000UpdateHooks(benchmark::State& state) {
    eng::Engine engine(settings());
    for (int i = 0; i < 10000; ++i) eng::GameObject::create("t")->addComponent<Ticker>();
    engine.runFrames(3);
    uint64_t before = eng::AllocationCounter::count();
    for (auto _ : state) engine.runFrame();
    reportAllocations(state, before);
}
BENCHMARK(BM_FrameWith10000UpdateHooks)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000ResumingRoutines(benchmark::State& state) {
    eng::Engine engine(settings());
    for (int i = 0; i < 1000; ++i) eng::GameObject::create("w")->addComponent<Waiter>();
    engine.runFrames(3);
    uint64_t before = eng::AllocationCounter::count();
    for (auto _ : state) engine.runFrame();
    reportAllocations(state, before);
}
BENCHMARK(BM_FrameWith1000ResumingRoutines)->Unit(benchmark::kMicrosecond);

// Starting routines on N objects and destroying them all in one frame: the tear-down must stay linear in N.
void BM_StartAndDestroyRoutinesOnNObjects(benchmark::State& state) {
    eng::Engine engine(settings());
    const int n = static_cast<int>(state.range(0));
    // Sized once outside the loop, so the list itself adds no allocation to the timed work.
    std::vector<eng::GameObject*> objects(static_cast<size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            objects[static_cast<size_t>(i)] = eng::GameObject::create("h");
            objects[static_cast<size_t>(i)]->addComponent<Holder>();
        }
        // Lets the objects live through two frames, so the tear-down meets routines that are
        // already waiting.
        engine.runFrames(2);
        for (int i = 0; i < n; ++i) eng::GameObject::destroy(objects[static_cast<size_t>(i)]);
        // Timed as well, so work that destruction leaves to the frame is counted.
        engine.runFrame();
    }
    state.SetComplexityN(n);
    // The inverted rate gives seconds per object: 1000 objects over 10 iterations in 0.05 s is
    // 200,000 per second, shown as 5 microseconds.
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartAndDestroyRoutinesOnNObjects)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The tear-down alone, as the object benchmark's scene has it: N objects each with an update hook and a
// waiting routine, destroyed in one frame. Time per object must stay flat from 4,000 to 32,000.
class Spinner : public eng::Component {
public:
    void start() override { startRoutine(pulse(), "pulse"); }
    void update() override { angle_ += 1.f; }

private:
    eng::Routine pulse() {
        // A quarter second is 15 frames, longer than the objects live, so the routine is still
        // waiting when it is destroyed.
        for (;;) co_await eng::WaitSeconds(0.25f);
    }
    float angle_ = 0.f;
};

void BM_TearDownOfNObjects(benchmark::State& state) {
    eng::Engine engine(settings());
    const int n = static_cast<int>(state.range(0));
    std::vector<eng::GameObject*> objects(static_cast<size_t>(n));
    for (auto _ : state) {
        // Creation and the first two frames are kept off the clock; timing resumes just before the
        // destroy calls.
        state.PauseTiming();
        for (int i = 0; i < n; ++i) {
            objects[static_cast<size_t>(i)] = eng::GameObject::create("o");
            objects[static_cast<size_t>(i)]->addComponent<Spinner>();
        }
        engine.runFrames(2);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) eng::GameObject::destroy(objects[static_cast<size_t>(i)]);
        engine.runFrame();
    }
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// N doubles from one argument to the next: with linear tear-down the time per object stays level,
// while a quadratic cost would roughly double it each time.
BENCHMARK(BM_TearDownOfNObjects)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond);

void BM_SceneMessageOver2000Objects(benchmark::State& state) {
    eng::Engine engine(settings());
    for (int i = 0; i < 2000; ++i) eng::GameObject::create("l")->addComponent<Listener>();
    engine.runFrames(1);
    // One send before the count is read keeps any first-use allocation out of the result.
    engine.world().sendMessageToAll("OnPing", 1);
    uint64_t before = eng::AllocationCounter::count();
    // No frame runs here: an iteration is purely the lookup and 2000 handler calls.
    for (auto _ : state) engine.world().sendMessageToAll("OnPing", 1);
    reportAllocations(state, before);
}
BENCHMARK(BM_SceneMessageOver2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
