/*
 * Seeded streams are driven through thousands of draws, and the results are compared with sets,
 * tolerances or a second run. Because the seeds are fixed, a test that passes once keeps passing
 * while the generator is unchanged. Integer ranges leave out the upper bound and float ranges
 * allow it. The last two tests treat the generator state as a value that can be saved, restored
 * and replaced.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/random/Random.h"

namespace eng::test {
namespace {

struct IntRangeCase {
    int min, max;
    std::set<int> expected;
};

TEST(RandomStream, IntegerRangesExcludeTheUpperBound) {
    const IntRangeCase cases[] = {
        {1, 3, {1, 2}},       {0, 1, {0}}, {5, 5, {5}},  // equal bounds give that value
        {-2, 1, {-2, -1, 0}}, {7, 3, {7}},               // reversed bounds give the lower argument
    };
    RandomStream r(42);
    for (const auto& c : cases) {
        std::set<int> seen;
        // Two thousand draws over at most three values make it practically certain that each legal
        // value turns up, so the comparison catches missing values as well as stray ones.
        for (int i = 0; i < 2000; ++i) seen.insert(r.range(c.min, c.max));
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
}

TEST(RandomStream, IntegerRangeIsUniformEnough) {
    RandomStream r(7);
    std::map<int, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[r.range(0, 6)];
    // Each of the six values should come up about 10000 times, give or take 1000. A value that
    // never came up has no map entry, but the other five would then average 12000 and fail.
    for (const auto& [v, n] : counts) EXPECT_NEAR(n, draws / 6, draws / 60) << v;
}

TEST(RandomStream, ExtremeIntegerBoundsStayInside) {
    RandomStream r(3);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in a signed int.
        int v = r.range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(RandomStream, FloatRangesIncludeBothBounds) {
    RandomStream r(9);
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 200000; ++i) {
        float v = r.range(2.f, 3.f);
        ASSERT_GE(v, 2.f);
        ASSERT_LE(v, 3.f);
        lo = std::min(lo, r.value());
        hi = std::max(hi, r.value());
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.f - 1e-4f);
    EXPECT_EQ(r.range(4.f, 4.f), 4.f);
    float rev = r.range(3.f, 1.f);
    EXPECT_GE(rev, 1.f);
    EXPECT_LE(rev, 3.f);
}

TEST(RandomStream, SpheresAndRotations) {
    RandomStream r(11);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(r.insideUnitSphere().magnitude(), 1.f + 1e-6f);
        EXPECT_NEAR(r.onUnitSphere().magnitude(), 1.f, 1e-5f);
        Quaternion q = r.rotation();
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1.f, 1e-5f);
    }
}

TEST(RandomStream, SavedStateReplaysTheSameDrawsAndSeedsRepeat) {
    RandomStream r(5);
    // One draw first, so the saved state is from the middle of the stream and not just the seed.
    r.range(0, 100);
    RandomState saved = r.state();
    int a = r.range(0, 1000);
    float b = r.range(0.f, 1.f);
    r.setState(saved);
    EXPECT_EQ(r.range(0, 1000), a);
    EXPECT_EQ(r.range(0.f, 1.f), b);

    RandomStream x(123), y(123), z(124);
    int same = 0, differ = 0;
    for (int i = 0; i < 50; ++i) {
        int vx = x.range(0, 1 << 30);
        same += vx == y.range(0, 1 << 30);
        differ += vx != z.range(0, 1 << 30);
    }
    EXPECT_EQ(same, 50);
    EXPECT_GT(differ, 45);
}

TEST(RandomStream, AnAllZeroStateDoesNotStickAtZero) {
    RandomStream r(1);
    // A generator that merely shifts and xors its state would return zero forever from all zeros.
    r.setState(RandomState{});
    std::set<uint32_t> seen;
    for (int i = 0; i < 10; ++i) seen.insert(r.nextU32());
    EXPECT_GT(seen.size(), 5u);
}

}  // namespace
}  // namespace eng::test
