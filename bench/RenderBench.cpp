// Frame time of the drawing under Mesa's software OpenGL with no display: the check scene with 500 more lit
// boxes and 300 UI quads at 1280 x 720, and the same scene on the null backend for the engine's own share.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/app/app.h"
#include "platform/os/AllocationCounter.h"
#include "platform/render/RenderCheckScene.h"
#include "platform/render/render.h"

namespace {

constexpr int BOXES = 500;
constexpr int UI_QUADS = 300;

void frames(benchmark::State& state, eng::Engine& engine, eng::Window* window, bool readBack = false) {
    engine.runFrames(10);  // caches and first uploads
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (readBack) eng::RenderSystem::get().backend().readPixels(w, h, pixels);
    uint64_t allocs = eng::AllocationCounter::count();
    int64_t n = 0;
    for (auto _ : state) {
        engine.runFrame();
        // Reading the pixels back waits until the renderer has really finished the frame.
        if (readBack) eng::RenderSystem::get().backend().readPixels(w, h, pixels);
        if (window) window->swap();
        ++n;
    }
    if (eng::AllocationCounter::enabled())
        state.counters["allocs_per_frame"] =
            static_cast<double>(eng::AllocationCounter::count() - allocs) / static_cast<double>(n);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}

void BM_SoftwareGl500LitBoxes300UiQuads(benchmark::State& state) {
    bool readBack = state.range(0) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 1);
    std::string error;
    auto window = eng::Window::open({}, error);
    if (!window) {
        state.SkipWithError(("no offscreen window: " + error).c_str());
        return;
    }
    eng::EngineSettings s;
    s.screenWidth = window->width();
    s.screenHeight = window->height();
    {
        eng::Engine engine(s);
        eng::RenderSystem::get().setBackend(window->makeRenderBackend());
        eng::RenderCheckScene::build(BOXES, UI_QUADS);
        frames(state, engine, window.get(), readBack);
        eng::RenderSystem::get().setBackend(nullptr);
    }
}
BENCHMARK(BM_SoftwareGl500LitBoxes300UiQuads)
    ->ArgName("read_back")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_NullBackend500LitBoxes300UiQuads(benchmark::State& state) {
    eng::Engine engine;
    eng::RenderCheckScene::build(BOXES, UI_QUADS);
    frames(state, engine, nullptr);
}
BENCHMARK(BM_NullBackend500LitBoxes300UiQuads)->Unit(benchmark::kMicrosecond);

}  // namespace
