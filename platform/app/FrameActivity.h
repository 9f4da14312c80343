// Work the game does on purpose in a frame that may allocate (messages, texts, rooms being built): the
// benchmark keeps such frames apart from the quiet ones, where nothing should reach the heap.
#pragma once

#include <cstdint>

namespace eng {

struct FrameActivity {
    static void note() noexcept { ++notes_; }
    static uint64_t notes() noexcept { return notes_; }
    // Whether the game is in play (a round running, not its load or the menus), for the benchmark's figures
    // over play alone.
    static void setPlaying(bool playing) noexcept { playing_ = playing; }
    static bool playing() noexcept { return playing_; }

private:
    static inline uint64_t notes_ = 0;
    static inline bool playing_ = false;
};

}  // namespace eng
