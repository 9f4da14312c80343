// Keeps the running routines, resumes them at their phase of the frame, and stops them by owner, name or handle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/RoutineTypes.h"

namespace eng {

class Component;

class RoutineScheduler {
public:
    enum class Phase { Frame, FixedStep, EndOfFrame };

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine, std::string_view name);
    void stop(Component& owner, RoutineHandle handle);
    void stopNamed(Component& owner, std::string_view name);
    void stopAll(Component& owner);
    bool isRunning(RoutineHandle handle) const;

    void resume(Phase phase);
    void registerWait(uint32_t slot, WaitRequest request);
    int liveCount() const { return live_; }
    void stopEverything();

private:
    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::string name;
        std::function<bool()> condition;
        double target = 0.0;
        int64_t setFrame = 0;
        int64_t setFixedStep = 0;
        uint32_t generation = 1;
        WaitKind kind = WaitKind::None;
        bool endPhaseSet = false;
        bool active = false;
        bool running = false;
        bool stopped = false;
    };

    bool due(const Record& r, Phase phase) const;
    void step(uint32_t slot, bool firstStep);
    void finish(uint32_t slot);
    void requestStop(uint32_t slot);
    void compact();

    std::vector<Record> records_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingFree_;
    std::vector<uint32_t> order_;  // slots in start order
    bool inEndPhase_ = false;
    int resumeDepth_ = 0;
    int live_ = 0;
    bool needsCompact_ = false;
};

}  // namespace eng
