// Costs of the core framework: one bus delivery through the 29 modules, and the preferences file's
// serialisation and parse for a store of the size the game keeps.
#include <benchmark/benchmark.h>

#include <string>

#include "core/core.h"
#include "platform/app/Engine.h"
#include "platform/os/AllocationCounter.h"
#include "platform/os/Log.h"

namespace {

// Call this after the timing loop, when iterations() holds the final count. The before value is
// taken once setup is done, so building the scene is not charged to the iterations.
void reportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(eng::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
}

// The remainder by 3 picks the type, giving 20 keys of each: key 6 holds the integer 6000, key 7
// the float 1.0 and key 8 the text "Weapon;8".
void fillStore(ruckmill::PreferencesStore& store) {
    for (int i = 0; i < 60; ++i) {
        std::string key = "key:" + std::to_string(i);
        if (i % 3 == 0) store.setInt(key, i * 1000);
        if (i % 3 == 1) store.setFloat(key, static_cast<float>(i) / 7.f);
        if (i % 3 == 2) store.setText(key, "Weapon;" + std::to_string(i));
    }
}

void BM_BusDeliveryThrough29Modules(benchmark::State& state) {
    eng::Log::setLevel(eng::LogLevel::Error);
    eng::Engine engine;
    // Set before Hubward is added, so the shared store already points away from real preference
    // folders when the component comes up.
    ruckmill::PreferencesStore::shared().setFolders("/nonexistent-bench", "/nonexistent-bench/files");
    eng::GameObject::create("Hubward")->addComponent<ruckmill::Hubward>();
    // Made once outside the loop, so the figures show the delivery and not the making of the
    // message.
    auto payload = std::make_shared<ruckmill::MessagePEventObject>(ruckmill::PEvent::EffectAudio, "hit");
    uint64_t before = eng::AllocationCounter::count();
    for (auto _ : state) ruckmill::Hubward::dispatchEvent(payload);
    reportAllocations(state, before);
}
BENCHMARK(BM_BusDeliveryThrough29Modules);

void BM_PreferencesSerialize60Keys(benchmark::State& state) {
    ruckmill::PreferencesStore store;
    fillStore(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.serialize());
}
BENCHMARK(BM_PreferencesSerialize60Keys)->Unit(benchmark::kMicrosecond);

void BM_PreferencesParse60Keys(benchmark::State& state) {
    ruckmill::PreferencesStore filled;
    fillStore(filled);
    std::string text = filled.serialize();
    for (auto _ : state) {
        // A fresh store on each pass makes every parse start from empty; its construction and
        // destruction are therefore part of the measured time.
        ruckmill::PreferencesStore store;
        store.parse(text);
        benchmark::DoNotOptimize(store.size());
    }
}
BENCHMARK(BM_PreferencesParse60Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
