#include "platform/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>

#include "platform/os/AllocationCounter.h"

namespace eng {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

// Each block starts with its size class, padded so the caller's part keeps malloc's alignment.
constexpr std::size_t HEADER = alignof(std::max_align_t);
constexpr int SMALLEST_SHIFT = 5;  // 32 bytes with the header
constexpr int LARGEST_SHIFT = 22;  // 4 MB: larger blocks (none in a round) go straight to the heap
constexpr int CLASSES = LARGEST_SHIFT - SMALLEST_SHIFT + 1;
constexpr uint32_t UNPOOLED = 0xffffffffu;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;  // Bullet runs on the frame thread; the lock only keeps a stray worker safe
    FreeBlock* heads[CLASSES] = {};
    uint64_t waiting = 0;
};

Lists& lists() {
    static Lists* l = new Lists;  // never destroyed: Bullet may free blocks from other statics at exit
    return *l;
}

int classFor(std::size_t total) {
    int shift = SMALLEST_SHIFT;
    while (shift <= LARGEST_SHIFT && (std::size_t{1} << shift) < total) ++shift;
    return shift <= LARGEST_SHIFT ? shift - SMALLEST_SHIFT : -1;
}

void* fromHeap(std::size_t bytes) {
    if (!detail::t_allocationsIgnored) ++detail::g_bulletAllocationCount;
    return std::malloc(bytes);
}

void* allocate(std::size_t size) {
    std::size_t total = size + HEADER;
    int k = POOLED ? classFor(total) : -1;
    unsigned char* block = nullptr;
    if (k >= 0) {
        Lists& l = lists();
        {
            std::lock_guard<std::mutex> guard(l.lock);
            if (FreeBlock* b = l.heads[k]) {
                l.heads[k] = b->next;
                --l.waiting;
                block = reinterpret_cast<unsigned char*>(b);
            }
        }
        if (!block) block = static_cast<unsigned char*>(fromHeap(std::size_t{1} << (k + SMALLEST_SHIFT)));
    } else {
        block = static_cast<unsigned char*>(fromHeap(total));
    }
    if (!block) return nullptr;
    *reinterpret_cast<uint32_t*>(block) = k >= 0 ? static_cast<uint32_t>(k) : UNPOOLED;
    return block + HEADER;
}

void release(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - HEADER;
    uint32_t k = *reinterpret_cast<uint32_t*>(block);
    if (k == UNPOOLED) {
        std::free(block);
        return;
    }
    Lists& l = lists();
    std::lock_guard<std::mutex> guard(l.lock);
    auto* b = reinterpret_cast<FreeBlock*>(block);
    b->next = l.heads[k];
    l.heads[k] = b;
    ++l.waiting;
}

// Before main, so no block Bullet frees was taken by another allocator.
const bool g_installed = [] {
    lists();
    btAlignedAllocSetCustom(allocate, release);
    return true;
}();

}  // namespace

void BulletHeap::stock() {
    static bool stocked = false;
    if (stocked || !POOLED) return;
    stocked = true;
    // Sized to the busiest round's peak (the car round's coins: shapes in the 128-byte class, bodies and
    // objects in the 512 and 1024 ones), so the stock is mostly memory a round takes anyway.
    static void* taken[6144];
    for (int k = 0; k < CLASSES; ++k) {
        std::size_t bytes = std::size_t{1} << (k + SMALLEST_SHIFT);
        int n = bytes == 128      ? 6144
                : bytes == 512    ? 2048
                : bytes == 1024   ? 1024
                : bytes <= 4096   ? 128
                : bytes <= 65536  ? 8
                : bytes <= 262144 ? 2
                                  : 0;
        for (int i = 0; i < n; ++i) taken[i] = allocate(bytes - HEADER);
        for (int i = 0; i < n; ++i) release(taken[i]);
    }
}

bool BulletHeap::pooled() noexcept { return POOLED && g_installed; }

uint64_t BulletHeap::waitingBlocks() noexcept {
    Lists& l = lists();
    std::lock_guard<std::mutex> guard(l.lock);
    return l.waiting;
}

}  // namespace eng
