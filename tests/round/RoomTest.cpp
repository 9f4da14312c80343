// The room chain: which bag a room comes from by its number and the mode, the next room at the door,
// activation when the door dies, the wreck two behind and the removal three behind, and the room label.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "pickups/PropBreakPools.h"
#include "platform/os/Log.h"
#include "props/CarHealth.h"
#include "tests/round/RoundFixture.h"

namespace ruckmill::test {
namespace {

class RoomTest : public RoundFixture {
protected:
    static SpriteEngine& glyphs() { return *Q2D::fontEngine()->m_spriteEngine; }
    // The string's id names its anchor sprite, and the anchor's scale is the size of the whole
    // text. The text must still be alive, because its id is looked up directly.
    static float scaleOf(const Q2DString* t) { return glyphs().sprite(t->stringID).scale; }
    // What the player sees of a text's alpha: its first glyph's.
    static float glyphAlpha(const Q2DString* t) {
        const Sprite& anchor = glyphs().sprite(t->stringID);
        // A text without glyphs gives -1, which no real alpha can match, so a check on it fails
        // instead of passing by chance.
        return anchor.childAmount > 0 ? glyphs().sprite(anchor.children[0]).color.a : -1.f;
    }
    RoomText* label() const { return core->hub->gameObject().getComponent<RoomText>(); }
    // The label's size on each of the next frames.
    std::vector<float> scalesOver(int frames) {
        std::vector<float> out;
        for (int f = 0; f < frames; ++f) {
            runFrames(1);
            // Looked up again in each frame, because a label may be replaced or removed on the
            // way. A frame without one gives -1, which keeps the list as long as the number of
            // frames.
            const Q2DString* t = label()->roomUiText.get();
            out.push_back(t ? scaleOf(t) : -1.f);
        }
        return out;
    }
    // A Normal round standing in room 2, its label just shown.
    void enterRoomTwo() {
        makeRoundCore();
        // A saved count above 0 makes the round begin in room 1; with 0 it would begin in the
        // tutorial room, number 0.
        SaveManager::saveValue(DataKeys::ROUND_COUNT, 3);
        send(PEvent::EnterGame);
        send(PEvent::StartGame);
        runFrames(30);
        // The label for room 2 comes from the death of room 1's door, which activates room 2 and
        // raises the entry event.
        breakDoor(roomNumbered(1));
        ASSERT_EQ(label()->shownText(), "Room 2");
    }
    // It comes half as big again and shrinks to its size in 0.15 s, never growing on the way.
    void expectSlam(const char* when) {
        SCOPED_TRACE(when);
        // Sampling begins with the first frame after the label was made, so this has to be called
        // before any other frame runs.
        std::vector<float> scales = scalesOver(16);
        // One frame has already passed, so the size may have dropped a little below 1.5, but not
        // as far as 1.4.
        EXPECT_GT(scales.front(), 1.4f);
        EXPECT_LE(scales.front(), 1.5f);
        for (size_t i = 1; i < scales.size(); ++i) EXPECT_LE(scales[i], scales[i - 1]) << i;
        EXPECT_GT(scales[4], 1.1f) << "still shrinking a twentieth in";
        for (size_t i = 11; i < scales.size(); ++i) EXPECT_FLOAT_EQ(scales[i], 1.f) << i;
        EXPECT_FLOAT_EQ(glyphAlpha(label()->roomUiText.get()), 1.f);
    }
};

// Small room folders of our own, so the folder a template came from can be read off its name.
class RoomChoiceTest : public CoreFixture {
protected:
    RoomChoiceTest() {
        // The bags of room templates are static, so leftovers of an earlier test are cleared
        // before the folders are filled and again when the test ends.
        Room::resetStatics();
        // Two templates per folder are the fewest that can show a bag not repeating itself. Their
        // build functions are empty, since these tests read nothing but the path.
        auto& r = engine().resources();
        for (const char* folder : {"Level1", "Level2", "Level3", "Specials"})
            for (const char* name : {"a", "b"})
                r.registerTemplate(std::string("NewRoomLoaderFolder/") + folder + "/" + name, [](eng::GameObject&) {});
    }
    ~RoomChoiceTest() override { Room::resetStatics(); }
    static std::string folderOf(eng::Template* t) {
        // "NewRoomLoaderFolder/Level1/a" gives "NewRoomLoaderFolder/Level1". A null template gives
        // an empty string, which equals no folder and so fails the comparison.
        std::string p = t ? t->path() : "";
        return p.substr(0, p.rfind('/'));
    }
};

TEST_F(RoomChoiceTest, TheRoomNumberPicksTheBag) {
    Room::shuffleRoomOrder();
    // n is the number of the room just activated; the template becomes room n + 1.
    struct Case {
        // Numbers that leave 2 when divided by 3 lead to Specials: 2, 5, 8 and 14. Among the
        // others, up to 6 leads to Level1, 7 to 12 to Level2 and from 13 on to Level3, so the
        // cases stand on both sides of each border.
        int n;
        const char* folder;
    } cases[] = {{0, "Level1"},   {1, "Level1"},  {2, "Specials"}, {5, "Specials"},  {6, "Level1"},  {7, "Level2"},
                 {8, "Specials"}, {12, "Level2"}, {13, "Level3"},  {14, "Specials"}, {15, "Level3"}, {400, "Level3"}};
    for (const Case& c : cases) {
        // The choice depends on this static, so a test can ask for any depth without building the
        // rooms before it.
        Room::lastRoomNumber = c.n;
        EXPECT_EQ(folderOf(Room::getRandomLeveledRoomTemplate()), std::string("NewRoomLoaderFolder/") + c.folder)
            << c.n;
    }
}

TEST_F(RoomChoiceTest, EndlessRoomsComeFromAnyLevelButSpecialsStay) {
    Room::shuffleRoomOrder();
    std::set<std::string> seen;
    // Sixty draws over six templates give each of the three level folders ample chance to turn up.
    for (int i = 0; i < 60; ++i) {
        Room::lastRoomNumber = 3 * i;  // never special
        seen.insert(folderOf(Room::getRandomRoomForEndless()));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"NewRoomLoaderFolder/Level1", "NewRoomLoaderFolder/Level2",
                                           "NewRoomLoaderFolder/Level3"}));
    // 5 leaves 2 when divided by 3, so the next room is a special one in endless mode too.
    Room::lastRoomNumber = 5;
    EXPECT_EQ(folderOf(Room::getRandomRoomForEndless()), "NewRoomLoaderFolder/Specials");
}

TEST_F(RoomChoiceTest, ABagHandsOutEachRoomOncePerCycle) {
    Room::shuffleRoomOrder();
    Room::lastRoomNumber = 0;
    std::set<std::string> cycle;
    // The room number stays at 0, so both draws come from Level1. That bag holds two templates,
    // and two different paths mean that neither came twice.
    for (int i = 0; i < 2; ++i) cycle.insert(Room::getRandomLeveledRoomTemplate()->path());
    EXPECT_EQ(cycle.size(), 2u);
}

// Uses the plain core fixture, because RoomChoiceTest would fill all four folders. It therefore
// has to reset the room statics itself at both ends.
TEST_F(CoreFixture, AnEmptyRoomFolderIsReportedAtLoadAndTheChainGoesOn) {
    Room::resetStatics();
    engine().resources().registerTemplate("NewRoomLoaderFolder/Level1/only", [](eng::GameObject&) {});
    // The capture has to be open before the shuffle, since that is when empty folders are
    // reported.
    eng::LogCapture log;
    Room::shuffleRoomOrder();
    EXPECT_TRUE(log.contains("room folder \"NewRoomLoaderFolder/Level2\" holds no room templates"));
    EXPECT_TRUE(log.contains("room folder \"NewRoomLoaderFolder/Specials\" holds no room templates"));
    // These numbers ask for Specials, Level2 and Level3 in turn, all of them empty, and each falls
    // back to the one template in Level1. That bag holds a single template, so it also has to
    // refill between draws.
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
    // The plus sign turns the lambda into a plain function pointer, which cannot capture anything.
    // The static pointer is its way to the local list and is set again on each run.
    static std::vector<int>* sink;
    sink = &entered;
    Room::roomEnteredEvent.add(+[](int n) { sink->push_back(n); });
    int broken = 0;
    static int* brokenSink;
    brokenSink = &broken;
    NextRoomDoor::doorBroken.add(+[](NextRoomDoor*) { ++*brokenSink; });

    // Entering the game makes two rooms but activates just the first; the second waits behind the
    // door.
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
    // The latest room is the one last activated, not the one furthest ahead: room 3 exists by now,
    // yet room 2 is the latest.
    EXPECT_EQ(Room::getLatestRoom(), roomNumbered(2));
    EXPECT_TRUE(roomNumbered(3));
    EXPECT_FALSE(one->highWall->activeSelf());
    EXPECT_EQ(broken, 1);
    runFrames(30);
    breakDoor(roomNumbered(2));
    // The wreck may take a frame or two to appear after the door's death.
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
    // Room 1 is reported when the game is entered and the others as their doors open. Room 5
    // stands ready but is not in the list, since nobody has entered it.
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_LE(rooms().size(), 4u);

    // A new round clears every room before its first one is made.
    send(PEvent::EnterGame);
    runFrames(1);
    // Rooms of the old round that are marked for destruction are not counted, so these two are the
    // new rooms 1 and 2.
    EXPECT_EQ(rooms().size(), 2u);
    EXPECT_EQ(Room::getLatestRoom()->roomNumber, 1);
}

TEST_F(RoomTest, ThePrinterRoomStandsAlone) {
    makeRoundCore();
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 2);
    // The mode has to be set before the game is entered, because the first room is made on that
    // event.
    Hubward::setMode(GameMode::PrinterJam);
    int entered = 0;
    static int* sink;
    sink = &entered;
    Room::roomEnteredEvent.add(+[](int) { ++*sink; });
    send(PEvent::EnterGame);
    runFrames(5);
    EXPECT_EQ(rooms().size(), 1u);
    // This mode raises no entry event even for its one room, so listeners that count rooms hear
    // nothing.
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(Room::getLatestRoom()->highWall->activeSelf());
}

TEST_F(RoomTest, TheTutorialRoomIsNumberZeroAndTheNextIsOne) {
    makeRoundCore();
    // A saved count of 0 marks the first round ever, which starts in the tutorial room.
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
    // The label component remembers the room before, so the order of the cases matters. Room 1
    // gets a label after the tutorial room 0, but not as the first room heard of, nor when a new
    // round goes from 3 back to 1.
    struct Case {
        int entered;
        const char* shown;  // empty: no new label
    } sequence[] = {{1, ""}, {0, ""}, {1, "Room 1"}, {2, "Room 2"}, {3, "Room 3"}, {1, ""}};
    for (const Case& c : sequence) {
        eng::Handle<Q2DString> before = label->roomUiText;
        label->onRoomChanged(c.entered);
        // A label from an earlier step may still be showing, so a text counts as new just when its
        // object differs from the one before the call.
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
    // Pausing takes the text away but not the knowledge of the room, so resuming can show it again
    // without a new entry event.
    send(PEvent::Resume);
    EXPECT_EQ(label->shownText(), "Room 2");
}

TEST_F(RoomTest, TheRoomLabelSlamsInFadesOnPauseAndSlamsBackOnResume) {
    enterRoomTwo();
    const Q2DString* text = label()->roomUiText.get();
    EXPECT_EQ(text->fontColor, FontColor::Gold);
    EXPECT_FLOAT_EQ(text->size, 0.8f);
    EXPECT_EQ(text->xAlignment, FAlign::CENTER);
    EXPECT_EQ(text->yAlignment, FAlign::TOP);
    // The camera's orthographic size is half the height of its view, so this is 10 units below the
    // upper edge, centred.
    EXPECT_EQ(text->getPosition(), eng::Vector3(0.f, eng::Camera::main()->orthographicSize - 10.f, 0.f));
    expectSlam("on entering room 2");

    eng::Handle<Q2DString> shown = label()->roomUiText;
    int id = shown->stringID;
    // What should remain after the label is gone: all living sprites less the anchor and its
    // glyphs. Taken while the label is alive, since its child count cannot be read later.
    int othersAlive = glyphs().aliveSprites() - 1 - glyphs().sprite(id).childAmount;
    send(PEvent::Pause);
    runSeconds(0.1);
    // Halfway through a fade of 0.2 s; the wide tolerance allows for the frame the time happens to
    // fall on.
    EXPECT_NEAR(glyphAlpha(shown.get()), 0.5f, 0.1f);
    runSeconds(0.1);
    EXPECT_NEAR(glyphAlpha(shown.get()), 0.f, 1e-4f);
    EXPECT_TRUE(shown) << "faded, not yet removed";
    // The removal is due 0.25 s after the pause, a little after the fade has ended, and the added
    // 1/64 s lets the frame that does it run.
    runSeconds(0.05 + 1.0 / 64);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(glyphs().isAlive(id));
    EXPECT_EQ(glyphs().aliveSprites(), othersAlive) << "the label's anchor and glyphs are given back";

    send(PEvent::Resume);
    EXPECT_EQ(label()->shownText(), "Room 2");
    expectSlam("on resuming");
}

TEST_F(RoomTest, AResumeDuringThePausesFadeKeepsTheLabel) {
    enterRoomTwo();
    // Lets the slam finish first, so that the size and alpha read at the end result from the
    // resume alone.
    runSeconds(0.5);
    send(PEvent::Pause);
    runSeconds(0.1);
    send(PEvent::Resume);
    // Runs well past 0.25 s after the pause, when the removal begun by the pause would have come
    // had the resume not called it off.
    runSeconds(0.5);
    ASSERT_EQ(label()->shownText(), "Room 2");
    EXPECT_FLOAT_EQ(glyphAlpha(label()->roomUiText.get()), 1.f);
    EXPECT_FLOAT_EQ(scaleOf(label()->roomUiText.get()), 1.f);
}

TEST_F(RoomTest, TheCarCountBouncesOnceForEachBrokenPartAndStaysThroughAPause) {
    makeRoundCore();
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 3);
    Hubward::setMode(GameMode::Car);
    send(PEvent::EnterGame);
    send(PEvent::StartGame);
    runFrames(5);
    eng::Handle<Q2DString> previous;
    for (int broken : {0, 1, 2}) {
        SCOPED_TRACE(broken);
        CarHealth::carPartBroken.raise(broken, 5);
        ASSERT_EQ(label()->shownText(), std::to_string(broken) + "/5");
        // On the first pass there is no earlier text. Afterwards the old one has to be gone or
        // marked as soon as the new count is shown, so two counts never overlap.
        EXPECT_TRUE(!previous || previous->isMarkedForDestroy()) << "the last count is gone";
        previous = label()->roomUiText;
        std::vector<float> scales = scalesOver(16);
        EXPECT_LT(scales.front(), 1.1f) << "no slam, only the bounce";
        // The bounce starts near normal size, rises to at most 1.2 and comes back to 1 within the
        // 16 frames, whereas the slam starts at its largest.
        float peak = *std::max_element(scales.begin(), scales.end());
        EXPECT_GT(peak, 1.15f);
        EXPECT_LE(peak, 1.2f + 1e-4f);
        EXPECT_FLOAT_EQ(scales.back(), 1.f);
    }
    std::vector<Q2DString*> strings;
    core->hub->gameObject().getComponents(strings);
    // Counts the strings still meant to live on the hub's object, so a text left behind by an
    // earlier count would show up here.
    EXPECT_EQ(std::count_if(strings.begin(), strings.end(), [](Q2DString* s) { return !s->isMarkedForDestroy(); }), 1);

    send(PEvent::Pause);
    // Twice the time a room label needs to fade and go, so the car count is clearly exempt from
    // the pause.
    runSeconds(0.5);
    ASSERT_EQ(label()->shownText(), "2/5");
    EXPECT_FLOAT_EQ(glyphAlpha(label()->roomUiText.get()), 1.f);
    send(PEvent::ExitGame);
    runSeconds(0.25 + 1.0 / 64);
    EXPECT_EQ(label()->shownText(), "");
}

}  // namespace
}  // namespace ruckmill::test
