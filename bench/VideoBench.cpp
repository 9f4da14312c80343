// Decoding a 720p H.264 clip to RGBA on one thread, as the player's worker does. The clip is encoded at the
// start of the run (moving gradients and a moving box, B-frames on, as a real encoder's output has); the
// "realtime" counter is seconds of video decoded per second of wall time (the goal is at least 2).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/video/VideoFile.h"
#include "tests/support/VideoClipWriter.h"

namespace {

constexpr int FPS = 30;
constexpr int FRAMES = 150;  // 5 s

void paintMoving(int i, uint8_t* rgba, int width, int height) {
    const int boxX = (i * 11) % (width - 200), boxY = (i * 5) % (height - 160);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            const bool box = x >= boxX && x < boxX + 200 && y >= boxY && y < boxY + 160;
            p[0] = box ? 250 : static_cast<uint8_t>((x + i * 4) & 255);
            p[1] = box ? 220 : static_cast<uint8_t>((y * 2 + i * 3) & 255);
            p[2] = box ? 40 : static_cast<uint8_t>(((x ^ y) + i) & 255);
            p[3] = 255;
        }
}

const std::string& clip720() {
    static const std::string path = [] {
        std::string p =
            (std::filesystem::temp_directory_path() / ("ruckmill-bench-720p-" + std::to_string(::getpid()) + ".mp4"))
                .string();
        eng::test::ClipRecipe recipe;
        recipe.width = 1280;
        recipe.height = 720;
        recipe.fps = FPS;
        recipe.frames = FRAMES;
        recipe.keyframeEvery = 60;
        recipe.bFrames = 2;
        recipe.preset = "fast";
        recipe.quality = "23";
        recipe.paint = paintMoving;
        std::string error;
        if (!eng::test::writeClip(p, recipe, &error)) {
            std::fprintf(stderr, "cannot encode the 720p clip: %s\n", error.c_str());
            std::exit(1);
        }
        std::atexit([] { std::filesystem::remove(clip720()); });
        return p;
    }();
    return path;
}

void BM_Decode720pToRgba(benchmark::State& state) {
    const std::string& path = clip720();
    std::vector<uint8_t> rgba;
    double seconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        eng::VideoReader reader;
        std::string reason;
        if (!reader.open(path, {}, reason)) {
            state.SkipWithError(reason.c_str());
            return;
        }
        seconds = reader.info().seconds;
        double at = 0.0;
        std::string error;
        while (reader.read(rgba, at, error) == eng::VideoRead::Frame) ++frames;
        benchmark::DoNotOptimize(rgba.data());
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Decode720pToRgba)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The check a download goes through: headers and the first frames.
void BM_Check720p(benchmark::State& state) {
    const std::string& path = clip720();
    for (auto _ : state) benchmark::DoNotOptimize(eng::inspectVideoFile(path).ok);
}
BENCHMARK(BM_Check720p)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
