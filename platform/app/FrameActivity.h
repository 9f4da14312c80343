// Work the game does on purpose in a frame that may allocate (messages, texts, rooms being built): the
// benchmark keeps such frames apart from the quiet ones, where nothing should reach the heap.
#pragma once

#include <cstdint>

namespace eng {

struct FrameActivity {
    static void note() noexcept { ++notes_; }
    static uint64_t notes() noexcept { return notes_; }

private:
    static inline uint64_t notes_ = 0;
};

}  // namespace eng
