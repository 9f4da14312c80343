// One stopwatch from the boot scene's start to the end of the splash.
#pragma once

#include <cstdint>

namespace ruckmill {

class BootupTimer {
public:
    static void start();
    static void end();
    // Milliseconds since start; 0 when no stopwatch runs.
    static int64_t getTime();
    static bool running() { return running_; }

private:
    static inline bool running_ = false;
    static inline double startedAt_ = 0.0;
};

}  // namespace ruckmill
