#include "platform/app/WindowRunner.h"

#include <chrono>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/os/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace eng {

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
    settings.virtualClock = false;
    settings.screenWidth = window->width();
    settings.screenHeight = window->height();
    int exitCode = 0;
    {
        Engine engine(settings);
        RenderSystem::get().setBackend(std::move(backend));
        InputSystem::get().setSource(window->makeInputSource());
        // A window plays through the sound device; without one the game goes on silent.
        AudioSystem::get().openDevice();
        if (!installInputScript(o, err)) return 2;
        if (setup) setup(engine);

        using PaceClock = std::chrono::steady_clock;
        PaceClock::time_point next = PaceClock::now();
        for (int frame = 0; !engine.quitRequested(); ++frame) {
            if (o.framesGiven && frame >= o.frames) break;
            bool last = o.framesGiven && frame == o.frames - 1;
            if (last && !o.screenshot.empty()) RenderSystem::get().requestScreenshot(o.screenshot);
            engine.runFrame();
            window->swap();
            if (last && !o.screenshot.empty() && !RenderSystem::get().lastScreenshotOk()) exitCode = 1;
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
            << (window->hasVsync() ? " vsync" : " capped") << "\n";
        // The render system's backend owns GL objects: drop it while the context still exists.
        RenderSystem::get().setBackend(nullptr);
    }
    return exitCode;
}

}  // namespace eng
