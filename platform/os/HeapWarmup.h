// Faulting the heap's next pages in before the frames need them.
#pragma once

#include <cstddef>

namespace eng {

// Keeps the C library's heap from handing freed memory back to the system and touches `bytes` past its
// current top, so the loads after start-up (the scene, the pools, the first rooms) carve their objects from
// pages that are already mapped: a first touch of a fresh page costs about a microsecond, and a load's
// frame touches hundreds. Addresses change, nothing else does.
void warmHeap(std::size_t bytes);

// What the runners warm: more than the scene's load, the break pool and the first rooms take together.
constexpr std::size_t kWarmHeapBytes = 8u << 20;

}  // namespace eng
