/*
 * Feeds lists of frame times to summarizeFrames and compares the median, the 99th percentile, the
 * slowest time and where it occurred. No engine is needed, since the function works on the list
 * alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/FrameStats.h"

namespace {

TEST(FrameStatsTest, NearestRankPercentilesAreFramesThatHappened) {
    struct Case {
        std::vector<double> frames;
        double median, p99, slowest;
        int slowestIndex;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    std::vector<double> spike(200, 2.0);
    spike[150] = 40.0;
    spike[151] = 30.0;
    // The nearest rank is the share of the count rounded up, so no two frames are averaged: of 3,
    // 1, 2, 4 the median is the 2nd smallest, 2, not 2.5. An empty list gives zeros and index -1.
    // The index refers to the order given, not the sorted one.
    const Case cases[] = {
        {{}, 0.0, 0.0, 0.0, -1},
        {{7.0}, 7.0, 7.0, 7.0, 0},
        {{3.0, 1.0, 2.0, 4.0}, 2.0, 4.0, 4.0, 3},
        {hundred, 50.0, 99.0, 100.0, 99},
        // Two slow frames in 200 stay out of the 99th percentile's rank (198 of 200).
        {spike, 2.0, 2.0, 40.0, 150},
    };
    for (const Case& c : cases) {
        eng::FrameStats s = eng::summarizeFrames(c.frames);
        EXPECT_DOUBLE_EQ(s.medianMs, c.median) << c.frames.size() << " frames";
        EXPECT_DOUBLE_EQ(s.p99Ms, c.p99) << c.frames.size() << " frames";
        EXPECT_DOUBLE_EQ(s.slowestMs, c.slowest) << c.frames.size() << " frames";
        EXPECT_EQ(s.slowestIndex, c.slowestIndex) << c.frames.size() << " frames";
    }
}

}  // namespace
