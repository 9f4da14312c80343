// Order statistics over measured frame times, for the window's benchmark.
#pragma once

#include <vector>

namespace eng {

struct FrameStats {
    double medianMs = 0.0;
    double p99Ms = 0.0;
    double slowestMs = 0.0;
    int slowestIndex = -1;  // position in the input, -1 when there was none
};

// Nearest-rank percentiles: the reported times are frames that really happened, never blends of two.
FrameStats summarizeFrames(const std::vector<double>& frameMs);

}  // namespace eng
