// Bullet's heap: every block Bullet takes (its arrays, tree nodes, proxies, shapes and bodies) comes from
// free lists by size that keep what was given back, so the churn of pairs and objects entering and leaving
// the world reuses memory instead of reaching the heap each frame. Installed before main; the heap is
// reached only when a size has no block left (each such block counted as one of Bullet's allocations).
#pragma once

#include <cstdint>

namespace eng {

struct BulletHeap {
    // Whether blocks are kept: not under the address sanitizer, which must see every block freed.
    static bool pooled() noexcept;
    // Takes a stock of blocks of every size from the heap and gives them back, once in the process: Bullet's
    // arrays that grow past anything seen before (the solver's pools on the first busy step, a pair's child
    // lists) then find a block waiting instead of reaching the heap in play. About 5 MB.
    static void stock();
    // Blocks currently given back and waiting, over all sizes.
    static uint64_t waitingBlocks() noexcept;
};

}  // namespace eng
