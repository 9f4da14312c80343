// A whole Normal round, headless, as the development start gives it: from the menu through the countdown and
// 60 seconds back to the menu, while the first door is broken the way a weapon would break it.
#include <gtest/gtest.h>

#include <sstream>

#include "core/core.h"
#include "game/game.h"
#include "props/props.h"
#include "round/round.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

class RoundScenarioTest : public CoreFixture {
protected:
    std::vector<int> ids() const {
        std::vector<int> out;
        std::istringstream in(trace.str());
        std::string line;
        while (std::getline(in, line)) {
            auto at = line.find(" id=");
            if (at != std::string::npos) out.push_back(std::stoi(line.substr(at + 4)));
        }
        return out;
    }
    bool saw(PEvent id) const {
        for (int i : ids())
            if (i == static_cast<int>(id)) return true;
        return false;
    }
    Room* roomNumbered(int n) const {
        for (eng::GameObject* g : engine_->world().objects())
            if (Room* r = g->getComponent<Room>(); r && r->roomNumber == n && !g->isMarkedForDestroy()) return r;
        return nullptr;
    }
    std::ostringstream trace;
};

TEST_F(RoundScenarioTest, ANormalRoundFromTheMenuAndBack) {
    writeFile(prefsFile(),
              "boots : 3 : System.Int32 ; RoundCount : 1 : System.Int32 ; TutorialsRewarder : 1 : System.Int32");
    GameOptions options;
    options.dataDir = dir_.string();
    options.traceEvents = true;
    options.startMode = static_cast<int>(GameMode::Normal);
    startGame(engine(), options, &trace);

    int guard = 0;
    while (!saw(PEvent::StartGame) && ++guard < 2000) runFrames(1);
    ASSERT_TRUE(saw(PEvent::StartGame)) << trace.str();
    Room* first = roomNumbered(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name().rfind("RoomLoader_", 0), 0u);
    ASSERT_TRUE(GameModule::instance->players[0].character);
    runSeconds(2.0);
    auto* door = first->myDoor->getComponent<AbstractHealth>();
    door->changeHealthBy(-120);
    EXPECT_TRUE(door->isAlive);
    door->changeHealthBy(-120);
    EXPECT_FALSE(door->isAlive);
    ASSERT_TRUE(roomNumbered(2));
    EXPECT_EQ(Room::getLatestRoom(), roomNumbered(2));
    EXPECT_TRUE(roomNumbered(3));
    EXPECT_FALSE(roomNumbered(3)->isActivated());

    while (!saw(PEvent::ExitGame) && ++guard < 8000) runFrames(1);
    runSeconds(0.6);
    // 125 is the frenzy meter: reset at each scene preparation, grown by the broken door (with its sound, 105),
    // and reset again when frenzy ends (25) at the round's end and at the exit. 26 is the score multiplier:
    // raised on entering room 2, back to 1 at the round's end, and again with each frenzy end. The wallet
    // charges the pending spend on entry (64) and reports the round's coins on the way out (37). 97 is the
    // sound layer's first frame telling the saved mute setting (sound on). 62: a coin the broken door throws,
    // pulled in by the character's magnet and collected. 36: the score of a round that ran out (no points, so
    // no record). 104: the menu character's clip changes (welcome, out of the menu, the countdown and its idle,
    // and out again on the way back). 50: the daily reward's check at start.
    std::vector<int> expected = {97, 50,  1,   160, 163, 125, 164, 161, 162, 103, 2,   3,  104, 4,  104, 7,
                                 64, 125, 27,  104, 104, 15,  125, 26,  105, 62,  28,  28, 28,  28, 28,  16,
                                 25, 26,  125, 26,  28,  44,  8,   37,  25,  26,  125, 36, 3,   104};
    EXPECT_EQ(ids(), expected) << trace.str();
    EXPECT_EQ(Hubward::instance()->state, HubwardState::Menu);
    ASSERT_TRUE(PreferencesStore::shared().waitForWriter());
    EXPECT_NE(readFile(prefsFile()).find("RoundCount : 2 : System.Int32"), std::string::npos) << readFile(prefsFile());
    EXPECT_FALSE(GameModule::instance->players[0].character);
}

}  // namespace
}  // namespace ruckmill::test
