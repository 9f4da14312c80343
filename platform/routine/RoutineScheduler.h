// Keeps the running routines, resumes them at their phase of the frame, and stops them by owner, name or handle.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/RoutineTypes.h"
#include "platform/time/Time.h"

namespace eng {

class Component;

class RoutineScheduler {
public:
    enum class Phase { Frame, FixedStep, EndOfFrame };

    explicit RoutineScheduler(const TimeState& time);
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
    static constexpr uint32_t NONE = UINT32_MAX;

    // Where a waiting routine is queued. Timers are heaps by wake time; the rest are plain lists.
    enum Queue : uint8_t {
        GameTimer,
        RealTimer,
        FrameTimer,
        NextFrame,
        EndOfFrame,
        FixedStep,
        Condition,
        Unregistered,
        QueueCount,
        NoQueue = QueueCount
    };

    struct Entry {
        double key = 0.0;
        uint64_t sequence = 0;
        uint32_t slot = 0;
        uint32_t token = 0;
    };
    struct WaitQueue {
        std::vector<Entry> entries;
        size_t stale = 0;  // entries of routines that ended or waited again since
    };
    // What the frame's passes read comes first, in one cache line; the rest only at start, stop and failure.
    struct Record {
        Routine::Handle handle;
        double target = 0.0;
        int64_t setFrame = 0;
        int64_t setFixedStep = 0;
        uint64_t sequence = 0;  // start order
        uint32_t generation = 1;
        uint32_t token = 0;  // changes with every wait and at the end, so queued entries can be told stale
        WaitKind kind = WaitKind::None;
        Queue queue = NoQueue;
        bool endPhaseSet = false;
        bool active = false;
        bool running = false;
        bool stopped = false;
        Component* owner = nullptr;
        uint32_t ownerPrev = NONE;
        uint32_t ownerNext = NONE;
        std::string name;
        std::function<bool()> condition;
    };

    static bool later(const Entry& a, const Entry& b);
    static bool bySequence(const Entry& a, const Entry& b);
    bool due(const Record& r, Phase phase) const;
    void step(uint32_t slot, bool firstStep);
    void finish(uint32_t slot);
    void requestStop(uint32_t slot);
    void releaseSlots();
    void enqueue(uint32_t slot);
    void enqueueIfUnregistered(uint32_t slot, uint32_t generation, uint32_t token);
    void collect(Queue q);
    void collectTimer(Queue q, double limit);
    void noteStale(Queue q);
    bool queued(const Entry& e) const;
    template <typename Pred>
    void stopOwned(Component& owner, Pred pred);
    void link(Component& owner, uint32_t slot);
    void unlink(uint32_t slot);

    const TimeState& time_;
    std::vector<Record> records_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingFree_;
    std::array<WaitQueue, QueueCount> queues_;
    std::vector<Entry> candidates_;
    std::vector<uint32_t> heapStack_;
    uint64_t nextSequence_ = 1;
    bool inEndPhase_ = false;
    int resumeDepth_ = 0;
    int live_ = 0;
};

}  // namespace eng
