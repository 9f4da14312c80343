#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"

namespace eng {

void registerWait(uint32_t slot, WaitRequest request) { Engine::current().routines().registerWait(slot, std::move(request)); }

RoutineScheduler::RoutineScheduler() {
    records_.reserve(256);
    order_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

void RoutineScheduler::stopEverything() {
    for (uint32_t slot : order_)
        if (records_[slot].active) requestStop(slot);
    compact();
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
    r.active = true;
    r.running = false;
    r.stopped = false;
    r.condition = nullptr;
    h.promise().slot = slot;
    order_.push_back(slot);
    ++owner.routineCount_;
    ++live_;
    RoutineHandle handle{slot, r.generation};
    step(slot, true);
    return handle;
}

void RoutineScheduler::registerWait(uint32_t slot, WaitRequest request) {
    if (slot >= records_.size()) return;
    Record& r = records_[slot];
    const TimeState& t = Engine::current().timeState();
    r.kind = request.kind;
    r.setFrame = t.frameCount;
    r.setFixedStep = t.fixedStepCount;
    r.endPhaseSet = inEndPhase_;
    switch (request.kind) {
        case WaitKind::Frames: r.target = static_cast<double>(t.frameCount + std::max<int64_t>(1, static_cast<int64_t>(request.amount))); break;
        case WaitKind::GameSeconds: r.target = t.time + request.amount; break;
        case WaitKind::RealSeconds: r.target = t.realTime + request.amount; break;
        case WaitKind::Until: r.condition = std::move(request.condition); break;
        default: break;
    }
}

bool RoutineScheduler::due(const Record& r, Phase phase) const {
    const TimeState& t = Engine::current().timeState();
    switch (r.kind) {
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame && (t.frameCount > r.setFrame || !r.endPhaseSet);
        case WaitKind::FixedStep: return phase == Phase::FixedStep && t.fixedStepCount > r.setFixedStep;
        default: break;
    }
    if (phase != Phase::Frame || t.frameCount <= r.setFrame) return false;
    switch (r.kind) {
        case WaitKind::Frames: return static_cast<double>(t.frameCount) >= r.target;
        // A hair of tolerance so that sums of float deltas land on their target frame.
        case WaitKind::GameSeconds: return t.time + 1e-7 >= r.target;
        case WaitKind::RealSeconds: return t.realTime + 1e-7 >= r.target;
        case WaitKind::Until:
            try {
                return !r.condition || r.condition();
            } catch (const std::exception& e) {
                Log::error("routine condition failed: ", e.what());
                return true;
            }
        case WaitKind::None: return true;
        default: return false;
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
    if (r.owner) --r.owner->routineCount_;
    r.owner = nullptr;
    if (++r.generation == 0) r.generation = 1;
    --live_;
    needsCompact_ = true;
    // Reused only after compaction, so a slot never stands twice in the start order.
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

void RoutineScheduler::stopNamed(Component& owner, std::string_view name) {
    if (owner.routineCount_ == 0) return;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t slot = order_[i];
        Record& r = records_[slot];
        if (r.active && r.owner == &owner && r.name == name) requestStop(slot);
    }
}

void RoutineScheduler::stopAll(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (size_t i = 0; i < order_.size() && owner.routineCount_ > 0; ++i) {
        uint32_t slot = order_[i];
        if (records_[slot].active && records_[slot].owner == &owner) requestStop(slot);
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return handle.slot < records_.size() && records_[handle.slot].active &&
           records_[handle.slot].generation == handle.generation;
}

void RoutineScheduler::resume(Phase phase) {
    inEndPhase_ = phase == Phase::EndOfFrame;
    // Routines started during this pass already ran their first step; they wait for a later pass.
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = order_[i];
        Record& r = records_[slot];
        if (!r.active || r.running || !due(r, phase)) continue;
        if (records_[slot].kind == WaitKind::Until) records_[slot].condition = nullptr;
        records_[slot].kind = WaitKind::None;
        step(slot, false);
    }
    inEndPhase_ = false;
    if (needsCompact_ && resumeDepth_ == 0) compact();
}

void RoutineScheduler::compact() {
    size_t out = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t slot = order_[i];
        const Record& r = records_[slot];
        if (!r.active) continue;
        order_[out++] = slot;
    }
    order_.resize(out);
    freeSlots_.insert(freeSlots_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
    needsCompact_ = false;
}

}  // namespace eng
