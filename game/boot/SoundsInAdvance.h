// The game's sounds are synthesised on worker threads from the start, so the loading chain finds them made
// instead of spending a long frame on them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioFolderLoader.h"

namespace ruckmill {

class SoundsInAdvance {
public:
    SoundsInAdvance() = default;
    SoundsInAdvance(const SoundsInAdvance&) = delete;
    SoundsInAdvance& operator=(const SoundsInAdvance&) = delete;
    // Leaving drops the clips nobody has asked for yet instead of finishing them.
    ~SoundsInAdvance();

    // Starts a few workers that make the clips longest first, so the slowest one is not left for the end.
    void start();
    // The folder's clips in the folder's order, waiting for those still being made; a folder without clips
    // here (unknown, or handed out before) is made on the spot.
    std::vector<eng::AudioClipData> take(std::string_view folder);

private:
    struct Slot {
        std::string folder;
        std::string path;
        std::vector<std::int16_t> samples;
        bool made = false;
        bool taken = false;
    };

    void work();
    void stop();

    std::vector<Slot> slots_;         // the sound table's order
    std::vector<std::size_t> order_;  // the order the workers make them in
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable madeOne_;
    std::vector<std::thread> workers_;
};

}  // namespace ruckmill
