// The room chain: which bag a room comes from by its number and the mode, the next room at the door,
// activation when the door dies, the wreck two behind and the removal three behind, and the room label.
#include <set>

#include "platform/os/Log.h"
#include "tests/round/RoundFixture.h"

namespace ruckmill::test {
namespace {

class RoomTest : public RoundFixture {};

// Small room folders of our own, so the folder a template came from can be read off its name.
class RoomChoiceTest : public CoreFixture {
protected:
    RoomChoiceTest() {
        Room::resetStatics();
        auto& r = engine().resources();
        for (const char* folder : {"Level1", "Level2", "Level3", "Specials"})
            for (const char* name : {"a", "b"})
                r.registerTemplate(std::string("NewRoomLoaderFolder/") + folder + "/" + name, [](eng::GameObject&) {});
    }
    ~RoomChoiceTest() override { Room::resetStatics(); }
    static std::string folderOf(eng::Template* t) {
        std::string p = t ? t->path() : "";
        return p.substr(0, p.rfind('/'));
    }
};

TEST_F(RoomChoiceTest, TheRoomNumberPicksTheBag) {
    Room::shuffleRoomOrder();
    // n is the number of the room just activated; the template becomes room n + 1.
    struct Case {
        int n;
        const char* folder;
    } cases[] = {{0, "Level1"},   {1, "Level1"},  {2, "Specials"}, {5, "Specials"},  {6, "Level1"},  {7, "Level2"},
                 {8, "Specials"}, {12, "Level2"}, {13, "Level3"},  {14, "Specials"}, {15, "Level3"}, {400, "Level3"}};
    for (const Case& c : cases) {
        Room::lastRoomNumber = c.n;
        EXPECT_EQ(folderOf(Room::getRandomLeveledRoomTemplate()), std::string("NewRoomLoaderFolder/") + c.folder)
            << c.n;
    }
}

TEST_F(RoomChoiceTest, EndlessRoomsComeFromAnyLevelButSpecialsStay) {
    Room::shuffleRoomOrder();
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        Room::lastRoomNumber = 3 * i;  // never special
        seen.insert(folderOf(Room::getRandomRoomForEndless()));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"NewRoomLoaderFolder/Level1", "NewRoomLoaderFolder/Level2",
                                           "NewRoomLoaderFolder/Level3"}));
    Room::lastRoomNumber = 5;
    EXPECT_EQ(folderOf(Room::getRandomRoomForEndless()), "NewRoomLoaderFolder/Specials");
}

TEST_F(RoomChoiceTest, ABagHandsOutEachRoomOncePerCycle) {
    Room::shuffleRoomOrder();
    Room::lastRoomNumber = 0;
    std::set<std::string> cycle;
    for (int i = 0; i < 2; ++i) cycle.insert(Room::getRandomLeveledRoomTemplate()->path());
    EXPECT_EQ(cycle.size(), 2u);
}

TEST_F(CoreFixture, AnEmptyRoomFolderIsReportedAtLoadAndTheChainGoesOn) {
    Room::resetStatics();
    engine().resources().registerTemplate("NewRoomLoaderFolder/Level1/only", [](eng::GameObject&) {});
    eng::LogCapture log;
    Room::shuffleRoomOrder();
    EXPECT_TRUE(log.contains("room folder \"NewRoomLoaderFolder/Level2\" holds no room templates"));
    EXPECT_TRUE(log.contains("room folder \"NewRoomLoaderFolder/Specials\" holds no room templates"));
    for (int n : {2, 7, 13}) {
        Room::lastRoomNumber = n;
        eng::Template* t = Room::getRandomLeveledRoomTemplate();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->path(), "NewRoomLoaderFolder/Level1/only");
    }
    Room::resetStatics();
}

TEST_F(RoomTest, BreakingDoorsRunsTheChain) {
    makeRoundCore();
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 2);
    std::vector<int> entered;
    static std::vector<int>* sink;
    sink = &entered;
    Room::roomEnteredEvent.add(+[](int n) { sink->push_back(n); });
    int broken = 0;
    static int* brokenSink;
    brokenSink = &broken;
    NextRoomDoor::doorBroken.add(+[](NextRoomDoor*) { ++*brokenSink; });

    send(PEvent::EnterGame);
    runFrames(30);
    Room* one = roomNumbered(1);
    ASSERT_TRUE(one);
    ASSERT_TRUE(roomNumbered(2));
    EXPECT_FALSE(roomNumbered(2)->isActivated());
    // The next room stands 24 units beyond the door, along +z.
    EXPECT_NEAR((roomNumbered(2)->transform().position() - one->getDoorPosition()).z, Room::ROOM_SPACING, 1e-4f);
    EXPECT_TRUE(one->highWall->activeSelf());
    EXPECT_FALSE(one->lowWall->activeSelf());

    breakDoor(one);
    EXPECT_EQ(Room::getLatestRoom(), roomNumbered(2));
    EXPECT_TRUE(roomNumbered(3));
    EXPECT_FALSE(one->highWall->activeSelf());
    EXPECT_EQ(broken, 1);
    runFrames(30);
    breakDoor(roomNumbered(2));
    runFrames(2);
    EXPECT_TRUE(roomNumbered(1)->wreck);  // two behind
    EXPECT_FALSE(roomNumbered(2)->wreck);
    runFrames(30);
    breakDoor(roomNumbered(3));
    EXPECT_TRUE(roomNumbered(1));  // goes 0.5 s after the entry, not in the frame of the door's death
    runSeconds(0.5);
    EXPECT_FALSE(roomNumbered(1));
    EXPECT_TRUE(roomNumbered(2)->wreck);
    EXPECT_TRUE(roomNumbered(4)->isActivated());
    EXPECT_TRUE(roomNumbered(5));
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_LE(rooms().size(), 4u);

    // A new round clears every room before its first one is made.
    send(PEvent::EnterGame);
    runFrames(1);
    EXPECT_EQ(rooms().size(), 2u);
    EXPECT_EQ(Room::getLatestRoom()->roomNumber, 1);
}

TEST_F(RoomTest, ThePrinterRoomStandsAlone) {
    makeRoundCore();
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 2);
    Hubward::setMode(GameMode::PrinterJam);
    int entered = 0;
    static int* sink;
    sink = &entered;
    Room::roomEnteredEvent.add(+[](int) { ++*sink; });
    send(PEvent::EnterGame);
    runFrames(5);
    EXPECT_EQ(rooms().size(), 1u);
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(Room::getLatestRoom()->highWall->activeSelf());
}

TEST_F(RoomTest, TheTutorialRoomIsNumberZeroAndTheNextIsOne) {
    makeRoundCore();
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 0);
    send(PEvent::EnterGame);
    runFrames(30);
    Room* tutorial = roomNumbered(0);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->gameObject().name(), "TutorialLoader01(Clone)");
    ASSERT_TRUE(roomNumbered(1));
    breakDoor(tutorial);
    EXPECT_EQ(Room::getLatestRoom(), roomNumbered(1));
    EXPECT_TRUE(roomNumbered(2));
}

TEST_F(RoomTest, TheLabelRuleByPreviousAndEnteredRoom) {
    makeRoundCore();
    auto* label = core->hub->gameObject().getComponent<RoomText>();
    struct Case {
        int entered;
        const char* shown;  // empty: no new label
    } sequence[] = {{1, ""}, {0, ""}, {1, "Room 1"}, {2, "Room 2"}, {3, "Room 3"}, {1, ""}};
    for (const Case& c : sequence) {
        eng::Handle<Q2DString> before = label->roomUiText;
        label->onRoomChanged(c.entered);
        bool fresh = label->roomUiText && !(label->roomUiText == before);
        EXPECT_EQ(fresh ? label->shownText() : "", c.shown) << c.entered;
    }
    label->createCarText(2, 5);
    EXPECT_EQ(label->shownText(), "2/5");
}

TEST_F(RoomTest, TheLabelShowsDeeperRoomsAndHidesOnPause) {
    makeRoundCore();
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 3);
    send(PEvent::EnterGame);
    send(PEvent::StartGame);
    auto* label = core->hub->gameObject().getComponent<RoomText>();
    Room::roomEnteredEvent.raise(1);  // the first room of a round gets no label
    EXPECT_EQ(label->shownText(), "");
    runFrames(30);
    breakDoor(roomNumbered(1));
    EXPECT_EQ(label->shownText(), "Room 2");
    ASSERT_TRUE(label->roomUiText);
    EXPECT_GE(label->roomUiText->stringID, 0);  // drawn by the font engine
    send(PEvent::Pause);
    runSeconds(0.25);
    EXPECT_EQ(label->shownText(), "");
    send(PEvent::Resume);
    EXPECT_EQ(label->shownText(), "Room 2");
}

}  // namespace
}  // namespace ruckmill::test
