/*
 * Picks the median, the 99th percentile and the slowest of the frame times, sorting a copy so that
 * slowestIndex refers to the caller's order.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
double nearestRank(const std::vector<double>& sorted, double fraction) {
    // Ranks count from 1: for 10 frames, 0.99 gives 9.9, rounded up to rank 10 at index 9. The
    // list must not be empty, or the clamp's bounds would cross.
    size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    rank = std::clamp<size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}
}  // namespace

FrameStats summarizeFrames(const std::vector<double>& frameMs) {
    FrameStats s;
    if (frameMs.empty()) return s;
    auto slowest = std::max_element(frameMs.begin(), frameMs.end());
    s.slowestMs = *slowest;
    s.slowestIndex = static_cast<int>(slowest - frameMs.begin());
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    s.medianMs = nearestRank(sorted, 0.5);
    s.p99Ms = nearestRank(sorted, 0.99);
    return s;
}

}  // namespace eng
