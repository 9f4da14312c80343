// The engine: owns the scene, time, routines, random stream and resources, and runs the frame in its fixed order.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace eng {

class Camera;

struct EngineSettings {
    uint32_t seed = 1;
    bool virtualClock = true;  // false: the wall clock
    double virtualStep = 1.0 / 60.0;
    int screenWidth = 1280;
    int screenHeight = 720;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running; exactly one exists at a time.
    static Engine& current();
    static Engine* currentOrNull();

    void runFrame();
    void runFrames(int count);

    World& world() { return *world_; }
    TimeState& timeState() { return time_; }
    RandomStream& random() { return random_; }
    RoutineScheduler& routines() { return *routines_; }
    ResourceRegistry& resources() { return *resources_; }
    SceneManager& scenes() { return scenes_; }
    Clock& clock() { return *clock_; }
    VirtualClock* virtualClock() { return virtualClock_; }
    double clockNow() { return clock_->now(); }
    const EngineSettings& settings() const { return settings_; }
    std::vector<Camera*>& cameras() { return cameras_; }

    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);

    // Facilities (physics, input, animation, drawing) live as long as the engine: made on first use,
    // taking part in the frame in the order they were made, and outliving every scene object.
    template <typename T>
    T& facility() {
        if (T* existing = findFacility<T>()) return *existing;
        auto made = std::make_unique<T>();
        T* raw = made.get();
        facilities_.emplace_back(std::type_index(typeid(T)), std::move(made));
        addSystem(raw);
        return *raw;
    }
    template <typename T>
    T* findFacility() const {
        for (const auto& [type, system] : facilities_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
        return nullptr;
    }

    // App life: focus and pause reach the components' hooks at once; quit ends the loop after this frame.
    void setFocus(bool focused);
    void setPaused(bool paused);
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    // Wall time of the last frame's visibility pass and draw, for the window's benchmark (0 unless measuring).
    void setMeasuringDraw(bool measuring) { measuringDraw_ = measuring; }
    double lastDrawSeconds() const { return lastDrawSeconds_; }

private:
    void advanceTime();
    void runFixedSteps();

    EngineSettings settings_;
    TimeState time_;
    RandomStream random_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    double lastClock_ = 0.0;
    double lastDrawSeconds_ = 0.0;
    bool measuringDraw_ = false;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<World> world_;
    std::unique_ptr<ResourceRegistry> resources_;
    SceneManager scenes_;
    std::vector<Camera*> cameras_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> facilities_;
    Engine* previous_ = nullptr;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
};

}  // namespace eng
