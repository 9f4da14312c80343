// Resumable routines as C++20 coroutines: the return type of routine bodies and the waits they await.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Coroutine frames come from free lists by size, so starting routines in play stops reaching the heap once
// each size has been used; the lists keep what they were given. Main thread only.
struct RoutineFramePool {
    static void* allocate(std::size_t size);
    static void release(void* frame, std::size_t size) noexcept;
    // Frames handed out and not yet returned.
    static std::size_t liveFrames() noexcept;
    // False under the address sanitizer, where every frame goes to the heap.
    static bool pooled() noexcept;
    // Takes frames of every pooled size from the heap and gives them back, once in the process, so a routine
    // of a size not run before, or more of them at once than before, finds a frame waiting.
    static void stock();
};

class Routine {
public:
    struct promise_type {
        uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        static void* operator new(std::size_t size) { return RoutineFramePool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::release(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

enum class WaitKind : uint8_t { None, Frames, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0.0;
    std::function<bool()> condition;
};

// Records a routine's wait with the scheduler; each wait below is a plain value, awaited directly.
void registerWait(uint32_t slot, WaitRequest request);

template <WaitKind K>
struct BasicWait {
    double amount = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { registerWait(h.promise().slot, WaitRequest{K, amount, {}}); }
    void await_resume() const noexcept {}
};

// Resumes after `count` frames (at least one).
struct WaitFrames : BasicWait<WaitKind::Frames> {
    explicit WaitFrames(int count = 1) { amount = count; }
};
// Resumes in the first frame whose game time reaches now + seconds; zero means the next frame.
struct WaitSeconds : BasicWait<WaitKind::GameSeconds> {
    explicit WaitSeconds(float seconds) { amount = seconds; }
};
// The same in real time, untouched by the time scale.
struct WaitRealSeconds : BasicWait<WaitKind::RealSeconds> {
    explicit WaitRealSeconds(float seconds) { amount = seconds; }
};
struct WaitEndOfFrame : BasicWait<WaitKind::EndOfFrame> {};
struct WaitFixedStep : BasicWait<WaitKind::FixedStep> {};

// Tested each frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        registerWait(h.promise().slot, WaitRequest{WaitKind::Until, 0.0, condition});
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
