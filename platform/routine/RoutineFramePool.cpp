#include <array>
#include <new>
#include <vector>

#include "platform/routine/RoutineTypes.h"

namespace eng {
namespace {

constexpr std::size_t CLASS_BYTES = 64;
constexpr std::size_t CLASSES = 32;  // frames up to 2 KiB are pooled, larger ones go to the heap each time

struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    std::array<FreeFrame*, CLASSES> heads{};
    std::size_t live = 0;
};

Pool& pool() {
    static Pool p;
    return p;
}

std::size_t classOf(std::size_t size) { return (size + CLASS_BYTES - 1) / CLASS_BYTES; }

// Under the address sanitizer every frame goes to the heap, so a frame used after its end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif
#else
constexpr bool POOLED = true;
#endif

}  // namespace

void* RoutineFramePool::allocate(std::size_t size) {
    Pool& p = pool();
    std::size_t c = classOf(size);
    ++p.live;
    if (!POOLED || c == 0 || c > CLASSES) return ::operator new(size);
    if (FreeFrame* f = p.heads[c - 1]) {
        p.heads[c - 1] = f->next;
        return f;
    }
    return ::operator new(c* CLASS_BYTES);
}

void RoutineFramePool::release(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    Pool& p = pool();
    --p.live;
    std::size_t c = classOf(size);
    if (!POOLED || c == 0 || c > CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = p.heads[c - 1];
    p.heads[c - 1] = f;
}

std::size_t RoutineFramePool::liveFrames() noexcept { return pool().live; }

bool RoutineFramePool::pooled() noexcept { return POOLED; }

void RoutineFramePool::stock() {
    static bool stocked = false;
    if (stocked || !POOLED) return;
    stocked = true;
    // Small frames by the hundred (a pool's worth of coins each waiting to go back), larger ones a few each.
    static void* taken[256];
    for (std::size_t c = 1; c <= CLASSES; ++c) {
        std::size_t each = c <= 8 ? 256 : 8;
        for (std::size_t i = 0; i < each; ++i) taken[i] = allocate(c * CLASS_BYTES);
        for (std::size_t i = 0; i < each; ++i) release(taken[i], c * CLASS_BYTES);
    }
}

}  // namespace eng
