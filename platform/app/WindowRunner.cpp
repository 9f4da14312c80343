#include "platform/app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/FrameStats.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/os/HeapWarmup.h"
#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace eng {

namespace {

constexpr int kUngivenBenchFrames = 1 << 17;
// The engine's number of the first measured frame (frames count from 1 and the first is left out), so the
// slowest frame is named as the headless benchmark names it.
constexpr int kFirstMeasuredFrame = 2;

// Frame and draw times of the uncapped benchmark, kept in room reserved before the loop.
class BenchSamples {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    void reserve(int frames) { frameMs_.reserve(static_cast<size_t>(std::max(frames, 0))); }
    void add(TimePoint start, TimePoint beforeSwap, TimePoint end, double drawSeconds) {
        if (frameMs_.size() == frameMs_.capacity()) return;
        frameMs_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // The software rasteriser does its work when the frame is flushed, so the swap counts as drawing.
        drawMs_ += drawSeconds * 1000.0 + std::chrono::duration<double, std::milli>(end - beforeSwap).count();
    }
    void print(std::ostream& out) const {
        FrameStats s = summarizeFrames(frameMs_);
        double total = 0.0;
        for (double ms : frameMs_) total += ms;
        char line[256];
        std::snprintf(line, sizeof line,
                      "ruckmill window bench: frames=%zu median_ms=%.3f p99_ms=%.3f slowest_ms=%.3f slowest_frame=%d"
                      " draw_share=%.1f%%\n",
                      frameMs_.size(), s.medianMs, s.p99Ms, s.slowestMs, s.slowestIndex + kFirstMeasuredFrame,
                      total > 0 ? 100.0 * drawMs_ / total : 0.0);
        out << line;
    }

private:
    std::vector<double> frameMs_;
    double drawMs_ = 0.0;
};

}  // namespace

int runWindow(const HeadlessOptions& o, const std::function<void(Engine&)>& setup, std::ostream& out) {
    return runWindow(o, setup, out, out);
}

int runWindow(const HeadlessOptions& o, const std::function<void(Engine&)>& setup, std::ostream& out,
              std::ostream& err) {
    WindowSettings ws;
    ws.width = o.width;
    ws.height = o.height;
    ws.fullscreen = o.fullscreen;
    std::string error;
    std::unique_ptr<Window> window = Window::open(ws, error);
    std::unique_ptr<RenderBackend> backend = window ? window->makeRenderBackend() : nullptr;
    if (!backend) {
        if (error.empty()) error = "no usable OpenGL 3.3";
        out << "ruckmill: " << error << "; running headless\n";
        window.reset();
        HeadlessOptions headless = o;
        headless.headless = true;
        return runHeadless(headless, setup, out, err);
    }

    EngineSettings settings;
    settings.seed = o.seed;
    // The benchmark runs uncapped on the headless runner's virtual clock, so a script plays the very frames it
    // plays headless and only the drawing is added.
    settings.virtualClock = o.bench;
    settings.virtualStep = o.step;
    settings.screenWidth = window->width();
    settings.screenHeight = window->height();
    int exitCode = 0;
    {
        Engine engine(settings);
        RenderSystem::get().setBackend(std::move(backend));
        InputSystem::get().setSource(window->makeInputSource());
        // A window plays through the sound device; without one the game goes on silent.
        AudioSystem::get().openDevice();
        // Only a window has a desktop to open a link on; headless runs keep recording them.
        LinkOpener::get().setMode(LinkOpener::Mode::Desktop);
        if (!installInputScript(o, err)) return 2;
        if (setup) setup(engine);

        using PaceClock = std::chrono::steady_clock;
        PaceClock::time_point next = PaceClock::now();
        BenchSamples bench;
        if (o.bench) {
            bench.reserve(o.framesGiven ? o.frames : kUngivenBenchFrames);
            engine.setMeasuringDraw(true);
        }
        for (int frame = 0; !engine.quitRequested(); ++frame) {
            if (o.framesGiven && frame >= o.frames) break;
            // Once the boot scene stands, before the loads that follow it.
            if (frame == 1) warmHeap(kWarmHeapBytes);
            bool last = o.framesGiven && frame == o.frames - 1;
            if (last && !o.screenshot.empty()) RenderSystem::get().requestScreenshot(o.screenshot);
            PaceClock::time_point start = PaceClock::now();
            engine.runFrame();
            PaceClock::time_point beforeSwap = PaceClock::now();
            window->swap();
            if (last && !o.screenshot.empty() && !RenderSystem::get().lastScreenshotOk()) exitCode = 1;
            if (o.bench) {
                // The first frame builds the boot scene; the rest are what a player waits for.
                if (frame > 0) bench.add(start, beforeSwap, PaceClock::now(), engine.lastDrawSeconds());
                continue;
            }
            // Where vsync holds the loop this sleeps little or not at all; elsewhere it keeps the game's pace.
            int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
            next += std::chrono::microseconds(1000000 / fps);
            PaceClock::time_point now = PaceClock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else if (now - next > std::chrono::milliseconds(100))
                next = now;  // far behind (a stall): start counting again instead of racing to catch up
        }
        const TimeState& t = engine.timeState();
        out << "ruckmill window: frames=" << t.frameCount << " size=" << window->width() << "x" << window->height()
            << (o.bench              ? " uncapped"
                : window->hasVsync() ? " vsync"
                                     : " capped")
            << "\n";
        if (o.bench) bench.print(out);
        // The render system's backend owns GL objects: drop it while the context still exists.
        RenderSystem::get().setBackend(nullptr);
    }
    return exitCode;
}

}  // namespace eng
