/*
 * Checks the command line and the run of the engine without a window. The first test feeds
 * argument lists to the parser, compares acceptance with a table, then reads back the parsed
 * values and the arguments left for the game. The second skips the parser, fills in the options by
 * hand and checks the summary that the run writes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/app.h"
#include "platform/scene/scene.h"

namespace eng::test {
namespace {

struct ArgCase {
    std::vector<std::string> args;
    bool ok;
};

TEST(HeadlessRunner, OptionsAreCheckedOneByOne) {
    // The rows sit on both sides of the limits: a side of 16384 passes and 16385 fails, and a step
    // passes from 0.0001 to 1 inclusive. A row needs at least one argument, since the failure
    // message reads front() and back().
    const ArgCase cases[] = {
        {{"--headless", "--frames", "10"}, true},
        {{"--headless", "--size", "640x480", "--seed", "9", "--step", "0.05"}, true},
        {{"--frames"}, false},
        {{"--frames", "-3"}, false},
        {{"--frames", "12abc"}, false},
        {{"--size", "640"}, false},
        {{"--size", "0x480"}, false},
        {{"--size", "640x480x2"}, false},
        {{"--size", "4294967297x720"}, false},  // would wrap around to 1x720
        {{"--size", "16385x720"}, false},
        {{"--size", "640x-480"}, false},
        {{"--size", " 640x480"}, false},
        {{"--size", "16384x1"}, true},
        {{"--step", "0"}, false},
        {{"--step", "nan"}, false},
        {{"--step", "inf"}, false},
        {{"--step", "-0.5"}, false},
        {{"--step", "1e-300"}, false},  // the clock would stand still
        {{"--step", "0.00009"}, false},
        {{"--step", "0.0001"}, true},
        {{"--step", "1"}, true},
        {{"--step", "1.01"}, false},
        {{"--script", ""}, false},
        {{"--seed", "99999999999"}, false},
    };
    for (const auto& c : cases) {
        HeadlessOptions o;
        std::string error;
        bool ok = parseHeadlessOptions(c.args, o, error);
        EXPECT_EQ(ok, c.ok) << c.args.front() << " '" << c.args.back() << "': " << error;
        // The error text must be filled exactly when the options are refused. Options and error
        // are fresh for each row, so an earlier message cannot leak in.
        EXPECT_EQ(error.empty(), c.ok);
    }
    HeadlessOptions o;
    std::string error;
    ASSERT_TRUE(parseHeadlessOptions(
        {"--headless", "--size", "640x480", "--seed", "9", "--step", "0.05", "--tier", "2"}, o, error));
    // What the runner does not know goes on to the game, in order.
    EXPECT_EQ(o.passThrough, (std::vector<std::string>{"--tier", "2"}));
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.step, 0.05);
}

TEST(HeadlessRunner, RunsTheFramesOnTheVirtualClockAndSummarises) {
    HeadlessOptions o;
    o.headless = true;
    o.frames = 30;
    o.step = 0.1;
    o.width = 800;
    o.height = 600;
    std::ostringstream out;
    int screenWidth = 0;
    runHeadless(
        o,
        [&](Engine&) {
            screenWidth = Screen::width();
            GameObject::create("one");
        },
        out);
    EXPECT_EQ(screenWidth, 800);
    // 30 frames of 0.1 s make 3.000 s of game time, and the one object is the one created in the
    // setup callback.
    EXPECT_NE(out.str().find("frames=30 game_time=3.000 objects=1"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace eng::test
