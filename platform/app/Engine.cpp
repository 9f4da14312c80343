/*
 * Runs the frame in one fixed order: input, clock, fixed steps, updates, drawing, and only then
 * removals and scene changes. advanceTime writes the deltas into the shared time state, and the
 * fixed steps and later hooks run on them, so it has to come first. Engines form a chain through
 * previous_: a new one becomes current, and a destroyed one is unlinked.
 */
#include "platform/app/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/app/Screen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

Engine::Engine(EngineSettings settings) : settings_(settings), random_(settings.seed) {
    previous_ = g_current;
    g_current = this;
    if (settings_.virtualClock) {
        auto vc = std::make_unique<VirtualClock>(settings_.virtualStep);
        virtualClock_ = vc.get();
        clock_ = std::move(vc);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    // Start from the clock's present reading, so that the first frame measures the time since
    // construction and not the clock's whole value.
    lastClock_ = clock_->now();
    routines_ = std::make_unique<RoutineScheduler>(time_);
    world_ = std::make_unique<World>();
    resources_ = std::make_unique<ResourceRegistry>();
    cameras_.reserve(16);
    systems_.reserve(16);
}

Engine::~Engine() {
    // Skipped when a frame has already delivered the quit, so the hooks run once per engine.
    if (!quitDelivered_) {
        quitDelivered_ = true;
        world_->runApplicationQuit();
    }
    // Scene objects go first, while routines, resources and facilities still stand. The facilities
    // follow newest first, so one made later is gone before those it may have been built upon.
    world_->destroyAll();
    routines_->stopEverything();
    resources_.reset();
    world_.reset();
    systems_.clear();
    while (!facilities_.empty()) facilities_.pop_back();
    routines_.reset();
    // Saves handed to the files facility's writer reach the disk before the engine is gone.
    FileWriter::shared().waitIdle();
    // Another engine made meanwhile stays the current one, and no engine keeps this one as its outer engine.
    if (g_current == this) g_current = previous_;
    // With A, B and C made in that order, destroying B makes A the previous engine of C.
    for (Engine* e = g_current; e; e = e->previous_)
        if (e->previous_ == this) e->previous_ = previous_;
}

void Engine::addSystem(EngineSystem* system) {
    // The position in this list is the system's turn in each pass of the frame; adding it again
    // does not move it.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::advanceTime() {
    clock_->tick();
    double now = clock_->now();
    // A clock that steps back counts as no time passed.
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    // The cap applies to game time alone. With a cap of 0.1 and a time scale of 0.5, a stall of 2
    // seconds adds 2 to realTime but 0.05 to time.
    float capped = std::min(static_cast<float>(real), time_.maximumDeltaTime);
    time_.realDeltaTime = static_cast<float>(real);
    time_.realTime += real;
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
}

void Engine::runFixedSteps() {
    // Time short of a full step is carried over. With a step of 0.02, a delta of 0.05 runs two
    // steps and leaves 0.01, which a further delta of 0.01 completes to a third.
    time_.fixedAccumulator += time_.deltaTime;
    // A tiny slack so that deltas which add up exactly to a step are not lost to rounding.
    while (time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        world_->runFixedUpdates();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(time_.fixedDeltaTime);
        routines_->resume(RoutineScheduler::Phase::FixedStep);
        time_.inFixedStep = false;
    }
}

void Engine::runFrame() {
    // Hooks that ask for the current engine must get the one running them, even when another was
    // made later; the outer one is put back at the end.
    Engine* outer = g_current;
    g_current = this;
    // By index: a handler called from a system may make a new facility, which grows the list.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->pollInput();
    advanceTime();
    world_->runStarts();
    runFixedSteps();
    world_->runUpdates();
    routines_->resume(RoutineScheduler::Phase::Frame);
    world_->runLateUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->lateFrame();
    const auto drawStart = measuringDraw_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    // Every system finishes its visibility pass before the first one renders.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->visibilityPass();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    if (measuringDraw_)
        lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
    routines_->resume(RoutineScheduler::Phase::EndOfFrame);
    world_->processDelayedDestroys(time_.time);
    world_->processRemovals();
    scenes_.processRequest();
    if (quitRequested_ && !quitDelivered_) {
        quitDelivered_ = true;
        world_->runApplicationQuit();
    }
    g_current = outer;
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

void Engine::setFocus(bool focused) { world_->runApplicationFocus(focused); }
void Engine::setPaused(bool paused) {
    // A minimised game is silent until it comes back, where it left off.
    if (AudioSystem* audio = findFacility<AudioSystem>()) audio->setGlobalPause(paused);
    world_->runApplicationPause(paused);
}
void Engine::requestQuit() { quitRequested_ = true; }

int Screen::width() { return Engine::current().settings().screenWidth; }
int Screen::height() { return Engine::current().settings().screenHeight; }

}  // namespace eng
