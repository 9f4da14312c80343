// Replaces the global operator new so that every heap allocation is counted. Linked only into programs
// that measure allocations.
// Bullet's heap use goes through its own allocator hook, not operator new: the physics layer's heap for
// Bullet counts the blocks it takes from the heap.
#include <cstdlib>
#include <new>

#include "platform/os/AllocationCounter.h"

namespace {
struct MarkLinked {
    MarkLinked() { eng::detail::g_allocationCountingLinked = true; }
} g_markLinked;

void* allocate(std::size_t size) {
    if (!eng::detail::t_allocationsIgnored) ++eng::detail::g_allocationCount;
    if (size == 0) size = 1;
    void* p = std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (!eng::detail::t_allocationsIgnored) ++eng::detail::g_allocationCount;
    std::size_t a = static_cast<std::size_t>(align);
    std::size_t rounded = (size + a - 1) / a * a;
    void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
