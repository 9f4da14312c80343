// A round in its steady state allocates nothing per frame: the clock counting down and redrawing, the room and
// its hidden neighbour standing, the props settling under physics.
#include <gtest/gtest.h>

#include <sstream>

#include "core/core.h"
#include "game/game.h"
#include "platform/os/AllocationCounter.h"
#include "round/round.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

class RoundAllocation : public CoreFixture {};

TEST_F(RoundAllocation, ASteadyRoundAllocatesNothingPerFrame) {
    ASSERT_TRUE(eng::AllocationCounter::enabled());
    writeFile(prefsFile(), "RoundCount : 3 : System.Int32");
    GameOptions options;
    options.dataDir = dir_.string();
    options.startMode = static_cast<int>(GameMode::Normal);
    startGame(engine(), options);
    // Boot, menu, round set-up, countdown and the next room's dressing: about 9 seconds.
    runSeconds(12.0);
    ASSERT_EQ(Hubward::instance()->state, HubwardState::Game);
    ASSERT_TRUE(Room::getLatestRoom());
    uint64_t before = eng::AllocationCounter::count();
    runSeconds(10.0);  // ten redraws of the clock
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
}

}  // namespace
}  // namespace ruckmill::test
