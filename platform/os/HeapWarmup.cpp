#include "platform/os/HeapWarmup.h"

#include <malloc.h>

#include <cstdlib>

namespace eng {

void warmHeap(std::size_t bytes) {
    // Fixed thresholds (the library's own move with every large free): buffers up to 16 MB come from the
    // heap and are used again, and the heap's top is kept up to 64 MB instead of being trimmed.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    if (bytes == 0 || bytes > (16u << 20)) return;
    // Taken from the top (or a hole as large, already mapped) and freed again into it.
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    if (!block) return;
    for (std::size_t i = 0; i < bytes; i += 4096) block[i] = 0;
    std::free(const_cast<char*>(block));
}

}  // namespace eng
