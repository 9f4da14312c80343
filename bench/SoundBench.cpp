// The time to synthesise the game's sounds at start: every folder, and each folder alone (the sound layer
// loads them one by one, so a slow folder shows here).
#include <benchmark/benchmark.h>

#include <string>

#include "content/sound/SoundContent.h"

namespace {

void BM_SynthesiseAllSoundFolders(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const std::string& folder : ruckmill::content::soundFolders())
            for (const ruckmill::content::SoundClip& clip : ruckmill::content::makeSoundFolder(folder))
                samples += clip.samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["audio_seconds"] = static_cast<double>(samples) / ruckmill::content::kSoundSampleRate;
}
BENCHMARK(BM_SynthesiseAllSoundFolders)->Unit(benchmark::kMillisecond);

void BM_SynthesiseSoundFolder(benchmark::State& state) {
    const std::string folder = ruckmill::content::soundFolders().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(folder);
    for (auto _ : state) benchmark::DoNotOptimize(ruckmill::content::makeSoundFolder(folder));
}
BENCHMARK(BM_SynthesiseSoundFolder)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
