// The game's sounds are synthesised on worker threads from the start, so the loading chain finds them made
// instead of spending a long frame on them.
#pragma once

#include <future>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioFolderLoader.h"

namespace ruckmill {

class SoundsInAdvance {
public:
    // Starts the jobs: each folder in a few pieces, so the largest one is not left to a single thread.
    void start();
    // The folder's clips, waiting for its job when it is still running; a folder without a job is made here.
    // Each folder's clips are handed out once.
    std::vector<eng::AudioClipData> take(std::string_view folder);

private:
    struct Job {
        std::string folder;
        std::future<std::vector<eng::AudioClipData>> clips;
    };
    std::vector<Job> jobs_;  // a folder's pieces stand together, in order
};

}  // namespace ruckmill
