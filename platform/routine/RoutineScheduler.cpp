#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"

namespace eng {
// Min-heap by wake time; equal times come out in start order, which spares the sort in the usual case.
bool RoutineScheduler::later(const Entry& a, const Entry& b) {
    return a.key > b.key || (a.key == b.key && a.sequence > b.sequence);
}

bool RoutineScheduler::bySequence(const Entry& a, const Entry& b) { return a.sequence < b.sequence; }

void registerWait(uint32_t slot, WaitRequest request) {
    Engine::current().routines().registerWait(slot, std::move(request));
}

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {
    // A played round peaks at a few hundred routines; the lists grow past that only in the object benchmark.
    records_.reserve(1024);
    candidates_.reserve(1024);
    freeSlots_.reserve(1024);
    pendingFree_.reserve(1024);
    heapStack_.reserve(256);
    RoutineFramePool::stock();
    for (WaitQueue& q : queues_) q.entries.reserve(512);
}

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

void RoutineScheduler::stopEverything() {
    // In start order, as the frames' destructors may see each other; they may also start new routines.
    std::vector<Entry> live;
    for (int round = 0; round < 16 && live_ > 0; ++round) {
        live.clear();
        for (uint32_t slot = 0; slot < records_.size(); ++slot)
            if (records_[slot].active && !records_[slot].stopped)
                live.push_back({0.0, records_[slot].sequence, slot, 0});
        if (live.empty()) break;
        std::sort(live.begin(), live.end(), bySequence);
        for (const Entry& e : live) requestStop(e.slot);
    }
    if (live_ == 0)
        for (WaitQueue& q : queues_) {
            q.entries.clear();
            q.stale = 0;
        }
    releaseSlots();
}

void RoutineScheduler::link(Component& owner, uint32_t slot) {
    Record& r = records_[slot];
    r.ownerNext = NONE;
    r.ownerPrev = owner.routineLast_;
    if (owner.routineLast_ != NONE)
        records_[owner.routineLast_].ownerNext = slot;
    else
        owner.routineFirst_ = slot;
    owner.routineLast_ = slot;
}

void RoutineScheduler::unlink(uint32_t slot) {
    Record& r = records_[slot];
    Component& owner = *r.owner;
    if (r.ownerPrev != NONE)
        records_[r.ownerPrev].ownerNext = r.ownerNext;
    else
        owner.routineFirst_ = r.ownerNext;
    if (r.ownerNext != NONE)
        records_[r.ownerNext].ownerPrev = r.ownerPrev;
    else
        owner.routineLast_ = r.ownerPrev;
    r.ownerPrev = r.ownerNext = NONE;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string_view name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.isRemoved()) {
        Log::warning("routine '", name, "' not started: object '", owner.gameObject().name(), "' is inactive");
        h.destroy();
        return {};
    }
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    r.handle = h;
    r.owner = &owner;
    r.name.assign(name);
    r.kind = WaitKind::None;
    r.queue = NoQueue;
    r.sequence = nextSequence_++;
    r.active = true;
    r.running = false;
    r.stopped = false;
    r.condition = nullptr;
    h.promise().slot = slot;
    link(owner, slot);
    ++owner.routineCount_;
    ++live_;
    RoutineHandle handle{slot, r.generation};
    uint32_t token = r.token;
    step(slot, true);
    enqueueIfUnregistered(slot, handle.generation, token);
    return handle;
}

void RoutineScheduler::registerWait(uint32_t slot, WaitRequest request) {
    if (slot >= records_.size()) return;
    Record& r = records_[slot];
    const TimeState& t = time_;
    if (r.queue != NoQueue) noteStale(r.queue);
    ++r.token;
    r.kind = request.kind;
    r.setFrame = t.frameCount;
    r.setFixedStep = t.fixedStepCount;
    r.endPhaseSet = inEndPhase_;
    switch (request.kind) {
        case WaitKind::Frames:
            r.target = static_cast<double>(t.frameCount + std::max<int64_t>(1, static_cast<int64_t>(request.amount)));
            break;
        case WaitKind::GameSeconds:
            r.target = t.time + request.amount;
            break;
        case WaitKind::RealSeconds:
            r.target = t.realTime + request.amount;
            break;
        case WaitKind::Until:
            r.condition = std::move(request.condition);
            break;
        default:
            break;
    }
    enqueue(slot);
}

void RoutineScheduler::enqueue(uint32_t slot) {
    Record& r = records_[slot];
    Queue q = Unregistered;
    switch (r.kind) {
        case WaitKind::GameSeconds:
            q = GameTimer;
            break;
        case WaitKind::RealSeconds:
            q = RealTimer;
            break;
        case WaitKind::Frames:
            q = r.target <= static_cast<double>(time_.frameCount + 1) ? NextFrame : FrameTimer;
            break;
        case WaitKind::EndOfFrame:
            q = EndOfFrame;
            break;
        case WaitKind::FixedStep:
            q = FixedStep;
            break;
        case WaitKind::Until:
            q = Condition;
            break;
        case WaitKind::None:
            q = Unregistered;
            break;
    }
    r.queue = q;
    std::vector<Entry>& entries = queues_[q].entries;
    entries.push_back({r.target, r.sequence, slot, r.token});
    if (q <= FrameTimer) std::push_heap(entries.begin(), entries.end(), later);
}

// A routine that suspended on something other than one of the waits is offered to every frame phase, as before.
void RoutineScheduler::enqueueIfUnregistered(uint32_t slot, uint32_t generation, uint32_t token) {
    const Record& r = records_[slot];
    if (r.active && r.generation == generation && r.token == token && r.queue == NoQueue && !r.running) {
        records_[slot].kind = WaitKind::None;
        enqueue(slot);
    }
}

bool RoutineScheduler::queued(const Entry& e) const {
    const Record& r = records_[e.slot];
    return r.active && r.token == e.token;
}

void RoutineScheduler::noteStale(Queue q) {
    WaitQueue& w = queues_[q];
    ++w.stale;
    // Dropped once they are half the queue, so stopping routines stays linear in their count.
    if (w.stale < 64 || w.stale * 2 < w.entries.size()) return;
    size_t out = 0;
    for (size_t i = 0; i < w.entries.size(); ++i)
        if (queued(w.entries[i])) w.entries[out++] = w.entries[i];
    w.entries.resize(out);
    if (q <= FrameTimer) std::make_heap(w.entries.begin(), w.entries.end(), later);
    w.stale = 0;
}

bool RoutineScheduler::due(const Record& r, Phase phase) const {
    const TimeState& t = time_;
    switch (r.kind) {
        case WaitKind::EndOfFrame:
            return phase == Phase::EndOfFrame && (t.frameCount > r.setFrame || !r.endPhaseSet);
        case WaitKind::FixedStep:
            return phase == Phase::FixedStep && t.fixedStepCount > r.setFixedStep;
        default:
            break;
    }
    if (phase != Phase::Frame || t.frameCount <= r.setFrame) return false;
    switch (r.kind) {
        case WaitKind::Frames:
            return static_cast<double>(t.frameCount) >= r.target;
        // A hair of tolerance so that sums of float deltas land on their target frame.
        case WaitKind::GameSeconds:
            return t.time + 1e-7 >= r.target;
        case WaitKind::RealSeconds:
            return t.realTime + 1e-7 >= r.target;
        case WaitKind::Until:
            try {
                return !r.condition || r.condition();
            } catch (const std::exception& e) {
                Log::error("routine condition failed: ", e.what());
                return true;
            }
        case WaitKind::None:
            return true;
        default:
            return false;
    }
}

void RoutineScheduler::step(uint32_t slot, bool firstStep) {
    Routine::Handle h = records_[slot].handle;
    records_[slot].running = true;
    ++resumeDepth_;
    h.resume();
    --resumeDepth_;
    // The vector may have grown while the routine ran.
    Record& r = records_[slot];
    r.running = false;
    std::exception_ptr error = h.promise().error;
    if (error || h.done() || r.stopped) {
        // Names are copied only for the error line: finishing frees the record, and copies may allocate.
        std::string name, owner;
        if (error) {
            name = r.name;
            if (r.owner) owner = r.owner->gameObject().name();
        }
        finish(slot);
        if (error) {
            if (firstStep) std::rethrow_exception(error);
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::error("routine '", name, "' on '", owner, "' failed: ", e.what());
            } catch (...) {
                Log::error("routine '", name, "' on '", owner, "' failed");
            }
        }
    }
}

void RoutineScheduler::finish(uint32_t slot) {
    Record& r = records_[slot];
    if (!r.active) return;
    r.active = false;
    Routine::Handle h = r.handle;
    r.handle = {};
    r.condition = nullptr;
    ++r.token;
    if (r.owner) {
        unlink(slot);
        --r.owner->routineCount_;
    }
    r.owner = nullptr;
    if (++r.generation == 0) r.generation = 1;
    --live_;
    Queue q = r.queue;
    r.queue = NoQueue;
    if (q != NoQueue) noteStale(q);
    // Reused only after the pass, as before, so slots are handed out in the same order.
    pendingFree_.push_back(slot);
    // Destroying the frame runs the locals' destructors, which may reach back into the scheduler.
    if (h) h.destroy();
}

void RoutineScheduler::requestStop(uint32_t slot) {
    Record& r = records_[slot];
    if (!r.active) return;
    if (r.running) {
        r.stopped = true;  // ended when it next suspends
        return;
    }
    finish(slot);
}

void RoutineScheduler::stop(Component& owner, RoutineHandle handle) {
    if (handle.slot >= records_.size()) return;
    Record& r = records_[handle.slot];
    if (r.active && r.generation == handle.generation && r.owner == &owner) requestStop(handle.slot);
}

// Walks the owner's routines in start order. Stopping one runs destructors that may stop or start others, so
// the walk goes on from the next routine if it is still there, or else from the first one started after.
template <typename Pred>
void RoutineScheduler::stopOwned(Component& owner, Pred pred) {
    uint32_t cur = owner.routineFirst_;
    while (cur != NONE) {
        uint64_t sequence = records_[cur].sequence;
        uint32_t next = records_[cur].ownerNext;
        uint32_t nextGeneration = next != NONE ? records_[next].generation : 0;
        if (pred(records_[cur])) requestStop(cur);
        if (next != NONE && records_[next].active && records_[next].generation == nextGeneration) {
            cur = next;
            continue;
        }
        cur = owner.routineFirst_;
        while (cur != NONE && records_[cur].sequence <= sequence) cur = records_[cur].ownerNext;
    }
}

void RoutineScheduler::stopNamed(Component& owner, std::string_view name) {
    if (owner.routineCount_ == 0) return;
    stopOwned(owner, [name](const Record& r) { return r.name == name; });
}

void RoutineScheduler::stopAll(Component& owner) {
    if (owner.routineCount_ == 0) return;
    stopOwned(owner, [](const Record&) { return true; });
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return handle.slot < records_.size() && records_[handle.slot].active &&
           records_[handle.slot].generation == handle.generation;
}

// `limit` is the same expression the due test uses, so the heap and the test agree to the bit.
void RoutineScheduler::collectTimer(Queue q, double limit) {
    WaitQueue& w = queues_[q];
    std::vector<Entry>& heap = w.entries;
    auto isDue = [limit](const Entry& e) { return limit >= e.key; };
    if (heap.empty() || !isDue(heap.front())) return;
    // Count what is due (a walk of the heap's due top only), then either pop it or, when it is most of the heap,
    // take it out in one pass and rebuild.
    size_t dueCount = 0;
    heapStack_.clear();
    heapStack_.push_back(0);
    while (!heapStack_.empty()) {
        uint32_t i = heapStack_.back();
        heapStack_.pop_back();
        ++dueCount;
        for (uint32_t c = 2 * i + 1; c <= 2 * i + 2 && c < heap.size(); ++c)
            if (isDue(heap[c])) heapStack_.push_back(c);
    }
    size_t n = heap.size();
    size_t depth = 1;
    while ((size_t{1} << depth) <= n) ++depth;
    auto take = [&](const Entry& e) {
        if (!queued(e)) {
            if (w.stale > 0) --w.stale;
            return;
        }
        records_[e.slot].queue = NoQueue;
        candidates_.push_back(e);
    };
    if (dueCount * depth < 3 * n) {
        for (size_t i = 0; i < dueCount; ++i) {
            std::pop_heap(heap.begin(), heap.end(), later);
            take(heap.back());
            heap.pop_back();
        }
        return;
    }
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
        if (isDue(heap[i]))
            take(heap[i]);
        else
            heap[out++] = heap[i];
    }
    heap.resize(out);
    std::make_heap(heap.begin(), heap.end(), later);
}

// Lists are taken whole without looking at the records: the pass checks each taken entry when its turn comes.
void RoutineScheduler::collect(Queue q) {
    WaitQueue& w = queues_[q];
    if (q == NextFrame) {
        // Frame waits set this frame wake next frame; they stay.
        const double frame = static_cast<double>(time_.frameCount);
        size_t out = 0;
        for (size_t i = 0; i < w.entries.size(); ++i) {
            const Entry& e = w.entries[i];
            if (e.key > frame)
                w.entries[out++] = e;
            else
                candidates_.push_back(e);
        }
        w.entries.resize(out);
    } else {
        candidates_.insert(candidates_.end(), w.entries.begin(), w.entries.end());
        w.entries.clear();
    }
    w.stale = 0;
}

void RoutineScheduler::resume(Phase phase) {
    inEndPhase_ = phase == Phase::EndOfFrame;
    const TimeState& t = time_;
    // The queues pick who may wake; they then run in start order. Routines started or set waiting during this
    // pass are queued after the pick, so they wait for a later pass.
    const size_t base = candidates_.size();
    switch (phase) {
        case Phase::Frame:
            collectTimer(GameTimer, t.time + 1e-7);
            collectTimer(RealTimer, t.realTime + 1e-7);
            collectTimer(FrameTimer, static_cast<double>(t.frameCount));
            collect(NextFrame);
            collect(Condition);
            collect(Unregistered);
            break;
        case Phase::FixedStep:
            collect(FixedStep);
            break;
        case Phase::EndOfFrame:
            collect(EndOfFrame);
            break;
    }
    if (!std::is_sorted(candidates_.begin() + static_cast<std::ptrdiff_t>(base), candidates_.end(), bySequence))
        std::sort(candidates_.begin() + static_cast<std::ptrdiff_t>(base), candidates_.end(), bySequence);
    const size_t end = candidates_.size();
    for (size_t i = base; i < end; ++i) {
        const uint32_t slot = candidates_[i].slot;
        Record& r = records_[slot];
        // Stopped, or stopped and its slot taken, by an earlier routine of this pass.
        if (!r.active || r.token != candidates_[i].token) continue;
        r.queue = NoQueue;
        if (r.running || !due(r, phase)) {
            enqueue(slot);
            continue;
        }
        if (!records_[slot].active) continue;  // its own condition stopped it
        if (records_[slot].kind == WaitKind::Until) records_[slot].condition = nullptr;
        records_[slot].kind = WaitKind::None;
        const uint32_t generation = records_[slot].generation;
        const uint32_t token = records_[slot].token;
        step(slot, false);
        enqueueIfUnregistered(slot, generation, token);
    }
    candidates_.resize(base);
    inEndPhase_ = false;
    if (resumeDepth_ == 0) releaseSlots();
}

void RoutineScheduler::releaseSlots() {
    freeSlots_.insert(freeSlots_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
}

}  // namespace eng
