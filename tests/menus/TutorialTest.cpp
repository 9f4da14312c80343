// The first round's lesson on the round module, the clock and the tutorial module: the round counter, the
// lesson's steps and texts in order, the controller's hints, the workspace task, the guarded door, the
// countdown after the lesson, and the lesson's dormant pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GameLayers.h"
#include "menus/LessonBoardModule.h"
#include "menus/TutorialCoins.h"
#include "menus/TutorialModule.h"
#include "menus/TutorialPowerup.h"
#include "menus/TutorialSmashDesk.h"
#include "pickups/CollectableCoin.h"
#include "pickups/Powerups.h"
#include "pickups/TimerModule.h"
#include "platform/os/Log.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "tests/round/RoundFixture.h"
#include "ui/q2d/Q2DString.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill::test {
namespace {

// Plain pointers into one core, filled by addTo while that core is being built. They go stale when
// the hub's object is destroyed, so a test must boot again before using them after shutDown.
struct TutorialCore {
    Hubward* hub = nullptr;
    GameModule* game = nullptr;
    TimerModule* clock = nullptr;
    TutorialModule* tutorial = nullptr;
    Probe* probe = nullptr;

    // Without the round module the lesson finds no room, player or controls.
    void addTo(Hubward& core, bool withRound) {
        // When the round module is left out, game keeps its null value, and helpers that read
        // game->players must not be called.
        if (withRound) game = core.add<GameModule>();
        clock = core.add<TimerModule>();
        tutorial = core.add<TutorialModule>();
        probe = core.add<Probe>();
    }
};

// A copy of a lesson text taken when it was first noticed. The string component can be changed or
// destroyed later, so the checks on order, time and look read these copies instead.
struct ShownText {
    std::string text;
    double time;
    float size;
    FontColor color;
    eng::Vector3 position;
};

// Drives a whole core through events and player input, one frame at a time, and keeps a record of
// the lesson texts that came up. A test calls boot, sends EnterGame and then moves time on with
// run rather than runFrames, because run also notes the texts. Test cases that loop over several
// cores end each one with shutDown.
class TutorialTest : public RoundFixture {
protected:
    TutorialTest() { resetTargets(); }
    // The coin and freeze events are static and outlive a test, so listeners left by a failed case
    // would otherwise be called in the next one.
    ~TutorialTest() override {
        resetTargets();
        CollectableCoin::coinPickedUp.clear();
        PowerupFreeze::FreezeTimeStarted.clear();
    }
    // The targeted types and the selection event are static too. They are cleared both before and
    // after each test, so a case neither inherits marked props nor leaves them behind.
    static void resetTargets() {
        PropTutorialTargetable::clearTargets();
        PropTutorialTargetable::targetSelectedEvent.clear();
    }

    // The core as the splash leaves it, with the saved round counter.
    TutorialCore* boot(int roundCount, bool withRound = true) {
        // The builder writes into the fixture's own tutorial_, so a second boot overwrites the
        // pointers of the first. One core at a time is therefore the rule here.
        tutorial_.hub = makeTestCore([this, withRound](Hubward& hub) { tutorial_.addTo(hub, withRound); }, true);
        tcore = &tutorial_;
        runFrames(1);
        send(PEvent::EnterSplash);
        send(PEvent::LoadStateRooms);
        // The counter is stored before EnterGame, which raises it by one: a saved 0 becomes 1 and
        // brings the lesson, while a saved 1 becomes 2 and goes straight to the countdown.
        SaveManager::saveValue(DataKeys::ROUND_COUNT, roundCount);
        return tcore;
    }
    // The frames of these seconds, noting every text that comes up.
    void run(double seconds) {
        // Rounds up to whole frames. The small subtraction stops floating point error from adding
        // a frame: a quotient of 30.0000000001 still gives 30 frames, not 31.
        int frames = static_cast<int>(std::ceil(seconds / eng::test::TEST_STEP - 1e-9));
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            note();
        }
    }
    // The texts on the core that the lesson put there, not the round's clock, its announcements or the room label.
    std::vector<Q2DString*> lessonTexts() const {
        // Clock strings are recognised in two ways: the one the clock currently holds by its
        // pointer, and others by their wording, since uiText refers to a single string at a time.
        // A lesson text with one of these wordings would be filtered out as well.
        static const std::vector<std::string> clockTexts = {Constants::COUNTDOWN_START_TEXT,
                                                            Constants::COUNTDOWN_MIDDLE_TEXT_NORMAL,
                                                            Constants::COUNTDOWN_FINISHING_TEXT, "TIME IS UP"};
        std::vector<Q2DString*> strings, out;
        tcore->hub->gameObject().getComponents(strings);
        const RoomText* label = tcore->hub->gameObject().getComponent<RoomText>();
        for (Q2DString* s : strings) {
            if (label && label->roomUiText.get() == s) continue;
            if (tcore->clock->uiText.get() == s) continue;
            if (std::find(clockTexts.begin(), clockTexts.end(), s->getText()) != clockTexts.end()) continue;
            out.push_back(s);
        }
        return out;
    }
    // Records each string once, with the text it has at that moment; a later change of text on the
    // same string is not recorded. The time is that of the call, so it is exact to about one
    // frame. Tests call this directly after an input when the next input in the same frame would
    // replace the text.
    void note() {
        for (Q2DString* s : lessonTexts()) {
            eng::Handle<Q2DString> h(s);
            if (std::find(seen.begin(), seen.end(), h) != seen.end() || s->isMarkedForDestroy()) continue;
            seen.push_back(h);
            texts.push_back({s->getText(), now(), s->size, s->fontColor, s->getPosition()});
        }
    }
    // Finds the first appearance of a text, or null. The pointer leads into the texts vector, so
    // it must not be kept across run, note or shutDown, which can move or clear the entries.
    const ShownText* shown(const std::string& text) const {
        for (const ShownText& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    std::vector<std::string> shownInOrder() const {
        std::vector<std::string> out;
        for (const ShownText& t : texts) out.push_back(t.text);
        return out;
    }
    // Gives the time of the event's first arrival, or -1 if it never came. Later repeats are
    // ignored, so checks for a single arrival use count as well.
    double timeOf(PEvent id) const {
        for (const auto& [ev, t] : tcore->probe->timeline)
            if (ev == static_cast<int>(id)) return t;
        return -1.0;
    }
    int count(PEvent id) const {
        int n = 0;
        for (const auto& e : tcore->probe->received) n += e->m_event == id;
        return n;
    }

    // Needs a core booted with the round module and a first player; there is no null check on game
    // here.
    ControllerGroup* controls() const { return tcore->game->players[0].controllerGroup.get(); }
    PlayerCharacter* character() const {
        eng::GameObject* c = tcore->game->players[0].character.get();
        return c ? c->getComponent<PlayerCharacter>() : nullptr;
    }
    Room* tutorialRoom() const { return roomNumbered(0); }
    // Null when the tutorial room or its door does not exist, so callers assert the result before
    // they use it.
    AbstractHealth* doorHealth() const {
        Room* room = tutorialRoom();
        return room && room->myDoor ? room->myDoor->getComponent<AbstractHealth>() : nullptr;
    }
    // The living props of a type in the tutorial room.
    std::vector<PropTypeComponent*> props(PropType type) const {
        // A destroyed prop can remain among the room's children until the frame ends, so props
        // marked for destruction are filtered out here.
        std::vector<PropTypeComponent*> all, out;
        if (Room* room = tutorialRoom()) room->gameObject().getComponentsInChildren(all, true);
        for (PropTypeComponent* p : all)
            if (p->myType == type && !p->gameObject().isMarkedForDestroy()) out.push_back(p);
        return out;
    }
    // Strikes with the full maximum health until the prop dies. The limit of ten blows makes an
    // invulnerable prop fail the last assertion instead of looping forever. An ASSERT in a helper
    // leaves the helper alone, so the calling test still runs on after a failure.
    void wreck(PropTypeComponent* prop) {
        auto* health = prop->getComponent<AbstractHealth>();
        ASSERT_TRUE(health);
        for (int i = 0; i < 10 && health->isAlive; ++i) health->changeHealthBy(-health->getMaxHealth());
        ASSERT_FALSE(health->isAlive);
    }
    // The prop is marked and carries the arrow itself.
    bool hasArrow(PropTypeComponent* prop) const {
        // Both the flag and the child object are checked, because the flag by itself would not
        // show that an arrow was really put on the prop.
        auto* target = prop->getComponent<PropTutorialTargetable>();
        return target && target->arrowShown && prop->transform().find("TutorialArrow(Clone)");
    }

    // The round leaves and the core goes, so the next case starts from a fresh core.
    void shutDown() {
        send(PEvent::ExitGame);
        eng::GameObject::destroy(&tcore->hub->gameObject());
        // Destruction takes effect with the frame, so the statics are reset after it, once the old
        // modules can no longer write to them.
        runFrames(1);
        GameModule::resetStatics();
        // Without this, shown would find a text of the previous case and report its time.
        texts.clear();
        seen.clear();
    }
    // From the lesson's play to "SMASH YOUR WORKSPACE": one short walk and the first swing.
    void walkAndSwing() {
        ASSERT_TRUE(controls());
        controls()->joystickMoved({0.f, 1.f});
        run(0.5);
        controls()->joystickReleased();
        // Releasing the stick brings up "SMASH", and the swing below replaces it without a frame
        // in between. Noting here is what keeps "SMASH" in the record.
        note();
        controls()->shootPressed();
        controls()->shootReleased();
        note();
    }

    TutorialCore tutorial_;
    // Null until boot has run; most helpers dereference it without a check.
    TutorialCore* tcore = nullptr;
    // Handles of the strings already recorded, which keep note from adding the same string again
    // on every frame.
    std::vector<eng::Handle<Q2DString>> seen;
    std::vector<ShownText> texts;
};

TEST_F(TutorialTest, FirstLaunchHoldsTheCountdownUntilTheLessonEnds) {
    boot(0);
    send(PEvent::EnterGame);
    // The raised counter also travels as the payload of EnterTutorial, which is why the value 1 is
    // expected there too.
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::ROUND_COUNT), 1);
    ASSERT_EQ(count(PEvent::EnterTutorial), 1);
    for (const auto& e : tcore->probe->received) {
        if (e->m_event == PEvent::EnterTutorial) {
            EXPECT_EQ(payloadAs<IntPEventObject>(e)->m_int, 1);
        }
        if (e->m_event == PEvent::EffectAudio) {
            EXPECT_EQ(payloadAs<MessagePEventObject>(e)->m_message, "CountdownTutorial");
        }
    }
    EXPECT_EQ(count(PEvent::EffectAudio), 1);
    ASSERT_TRUE(tutorialRoom());
    EXPECT_EQ(Room::getLatestRoom(), tutorialRoom());
    EXPECT_EQ(tutorialRoom()->gameObject().name(), "TutorialLoader01(Clone)");
    EXPECT_NEAR(timeOf(PEvent::EnterTutorial), timeOf(PEvent::EnterGame), 1e-9);

    // The lesson's play has begun by 3.1 seconds, so from here on the controls exist and accept
    // the walk.
    run(3.1);
    walkAndSwing();
    for (PropType type : {PropType::Monitor, PropType::FileCabinet}) {
        ASSERT_FALSE(props(type).empty());
        wreck(props(type)[0]);
    }
    // A full second with the workspace done but the door intact shows that time alone does not end
    // the lesson.
    run(1.0);
    EXPECT_EQ(count(PEvent::TutorialDone), 0);
    EXPECT_EQ(count(PEvent::StartCountdown), 0);
    // The door's fall is reported within the same call, without a frame passing, so TutorialDone
    // must carry the very time stored in broke.
    wreck(props(PropType::DestroyableWall)[0]);
    double broke = now();
    EXPECT_EQ(count(PEvent::TutorialDone), 1);
    EXPECT_NEAR(timeOf(PEvent::TutorialDone), broke, 1e-9);
    // The room behind the door is the round's first room, and it is announced so.
    ASSERT_TRUE(roomNumbered(1));
    EXPECT_EQ(Room::getLatestRoom(), roomNumbered(1));
    EXPECT_EQ(tcore->hub->gameObject().getComponent<RoomText>()->shownText(), "Room 1");

    // The lesson leaves 1.6 seconds after the door breaks and the countdown follows 1.0 later, at
    // 2.6. At 1.5 seconds neither may have come; the next 1.2 bring the total to 2.7, past both.
    run(1.5);
    EXPECT_EQ(count(PEvent::ExitTutorial), 0);
    EXPECT_EQ(count(PEvent::StartCountdown), 0);
    run(1.2);
    EXPECT_NEAR(timeOf(PEvent::ExitTutorial) - broke, 1.6, eng::test::TEST_STEP);
    EXPECT_NEAR(timeOf(PEvent::StartCountdown) - timeOf(PEvent::ExitTutorial), 1.0, eng::test::TEST_STEP);
    EXPECT_NEAR(timeOf(PEvent::StartCountdown) - broke, 2.6, eng::test::TEST_STEP);
    EXPECT_TRUE(PropTutorialTargetable::targetedTypes.empty());
    EXPECT_FALSE(GameModule::isInTutorialMode());
    // Long enough for the countdown to run out, which proves that it leads to one StartGame and
    // does not start the lesson again.
    run(4.0);
    EXPECT_EQ(count(PEvent::StartGame), 1);
    EXPECT_EQ(count(PEvent::StartCountdown), 1);
    EXPECT_EQ(count(PEvent::EnterTutorial), 1);
}

TEST_F(TutorialTest, TheTutorialRoomHoldsTheLessonBesideAClearWayToTheDoor) {
    boot(0);
    send(PEvent::EnterGame);
    run(0.1);
    Room* room = tutorialRoom();
    ASSERT_TRUE(room);
    auto* spawn = room->gameObject().getComponentInChildren<PlayerSpawnPoint>(true);
    ASSERT_TRUE(spawn);
    eng::Vector3 from = spawn->transform().position();
    eng::Vector3 door = room->getDoorPosition();
    for (PropType type : {PropType::Monitor, PropType::FileCabinet, PropType::DestroyableWall}) {
        ASSERT_FALSE(props(type).empty()) << static_cast<int>(type);
        for (PropTypeComponent* p : props(type)) {
            EXPECT_TRUE(p->getComponent<PropTutorialTargetable>()) << static_cast<int>(type);
            eng::Vector3 at = p->transform().position();
            // Beside the way and between the spawn and the door.
            EXPECT_LE(std::abs(at.x - from.x), 5.f) << static_cast<int>(type);
            EXPECT_TRUE(at.z > from.z && at.z <= door.z + 0.01f) << static_cast<int>(type) << " " << at.z;
        }
    }
    // A body as wide as the character goes straight from the spawn to the doorway without touching a prop.
    const uint32_t propLayers = layerMask(GameLayer::Props, GameLayer::DeskItems, GameLayer::Heavy);
    eng::RaycastHit hits[8];
    // The way is measured along z alone, which matches the straight cast direction below.
    float toDoor = door.z - from.z;
    auto cast = [&](float distance) {
        // The capsule's end points lie 0.5 below and 0.8 above the spawn. With the radius of 0.8
        // it covers heights from -1.3 to 1.6 around the spawn and is 1.6 wide.
        return eng::Physics::capsuleCastAll(from + eng::Vector3{0.f, -0.5f, 0.f}, from + eng::Vector3{0.f, 0.8f, 0.f},
                                            0.8f, {0.f, 0.f, 1.f}, hits, distance, propLayers);
    };
    // Stopping 2 short of the door leaves the capsule's front 1.2 away from it, so a hit here
    // means a prop stands in the way. The message reads hits[0] when the check fails, and then
    // there is at least one hit.
    EXPECT_EQ(cast(toDoor - 2.f), 0) << hits[0].collider->gameObject().name();
    // The control for the cast above: 1 beyond the door it must strike something, and the first
    // hit has to be the door wall itself. This also guards the read of hits[0].
    ASSERT_GE(cast(toDoor + 1.f), 1);
    EXPECT_EQ(hits[0].collider->gameObject().getComponent<PropTypeComponent>()->myType, PropType::DestroyableWall);
}

TEST_F(TutorialTest, LaterRoundsAndRestartsGoStraightToTheCountdown) {
    struct Case {
        int saved;
        int entries;
    } cases[] = {{1, 1}, {1, 3}, {7, 1}};
    for (const Case& c : cases) {
        boot(c.saved);
        // Repeated entries stand for restarts and are sent with no frames between them. Each one
        // raises the counter, so a saved 1 with three entries ends at 4.
        for (int i = 0; i < c.entries; ++i) send(PEvent::EnterGame);
        EXPECT_EQ(SaveManager::loadValueInt(DataKeys::ROUND_COUNT), c.saved + c.entries);
        EXPECT_EQ(count(PEvent::StartCountdown), c.entries);
        EXPECT_EQ(count(PEvent::EnterTutorial), 0);
        // rfind with position 0 tests for a prefix: it gives 0 when the name starts with the text
        // and npos otherwise. The latest room must be an ordinary one, not the tutorial room.
        EXPECT_NE(Room::getLatestRoom()->gameObject().name().rfind("RoomLoader_", 0), std::string::npos);
        run(3.6);
        EXPECT_EQ(count(PEvent::StartTutorial), 0);
        EXPECT_EQ(count(PEvent::StartGame), c.entries);
        shutDown();
    }
}

TEST_F(TutorialTest, TheLessonTeachesInOrderWithItsTextsAndControllerHints) {
    boot(0);
    send(PEvent::EnterGame);
    // Just past the half second at which the title is due, so its recorded time can be checked to
    // within a frame.
    run(0.55);
    const ShownText* title = shown("SMASH STUFF");
    const ShownText* label = shown("TUTORIAL");
    ASSERT_TRUE(title && label);
    EXPECT_EQ(title->color, FontColor::Gold);
    EXPECT_FLOAT_EQ(title->size, 1.f);
    EXPECT_EQ(label->color, FontColor::Silver);
    EXPECT_FLOAT_EQ(label->size, 0.6f);
    EXPECT_FLOAT_EQ(label->position.y, 60.f);
    EXPECT_NEAR(title->time - timeOf(PEvent::EnterGame), 0.5, eng::test::TEST_STEP);
    EXPECT_EQ(tcore->tutorial->tutorialText.get()->getText(), "TUTORIAL");

    run(2.6);
    ASSERT_EQ(count(PEvent::StartTutorial), 1);
    ASSERT_TRUE(controls());
    // During the walking step the attack is locked and the joystick asks for attention; the stop
    // below unlocks the attack and moves the hint to it.
    EXPECT_TRUE(controls()->attackArea()->isLocked);
    EXPECT_TRUE(controls()->joystick()->isAttentionOn);
    EXPECT_EQ(tcore->tutorial->previousInstruction, "WALK");

    controls()->joystickMoved({0.f, 1.f});
    run(0.5);
    controls()->joystickReleased();
    note();
    EXPECT_FALSE(controls()->attackArea()->isLocked);
    EXPECT_GE(controls()->attackArea()->attentionSpriteId(), 0);
    EXPECT_TRUE(props(PropType::Monitor).size() >= 1 && !hasArrow(props(PropType::Monitor)[0]));

    controls()->shootPressed();
    controls()->shootReleased();
    note();
    // An id of -1 means that no attention sprite is shown. The first swing ends the hint and puts
    // the arrows on the workspace props, but not yet on the door.
    EXPECT_EQ(controls()->attackArea()->attentionSpriteId(), -1);
    for (PropType type : {PropType::Monitor, PropType::FileCabinet}) {
        ASSERT_FALSE(props(type).empty());
        for (PropTypeComponent* p : props(type)) EXPECT_TRUE(hasArrow(p)) << static_cast<int>(type);
    }
    EXPECT_FALSE(hasArrow(props(PropType::DestroyableWall)[0]));
    // A second swing starts nothing new.
    controls()->shootPressed();
    controls()->shootReleased();
    note();

    // The cabinet goes first here, while the first launch test wrecks the monitor first, so both
    // orders are played through the whole lesson.
    for (PropType type : {PropType::FileCabinet, PropType::Monitor}) wreck(props(type)[0]);
    double wrecked = now();
    run(1.0);
    EXPECT_NEAR(shown("SMASH THE DOOR")->time - wrecked, 0.75, eng::test::TEST_STEP);
    EXPECT_TRUE(hasArrow(props(PropType::DestroyableWall)[0]));
    wreck(props(PropType::DestroyableWall)[0]);
    double broke = now();
    run(1.5);
    const ShownText* done = shown("LESSON COMPLETED");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->color, FontColor::Gold);
    EXPECT_NEAR(done->time - broke, 1.1, eng::test::TEST_STEP);

    std::vector<std::string> expected = {"SMASH STUFF",    "TUTORIAL",        "WALK", "SMASH", "SMASH YOUR WORKSPACE",
                                         "SMASH THE DOOR", "LESSON COMPLETED"};
    EXPECT_EQ(shownInOrder(), expected);
    for (const ShownText& t : texts)
        if (t.text != "TUTORIAL") {
            EXPECT_EQ(t.position, eng::Vector3{}) << t.text;
        }
    // Each managed instruction replaced the one before: only the last is left, and it goes by itself.
    EXPECT_EQ(lessonTexts().size(), 1u);
    // Together with the 1.5 seconds above, this is 2.7 after the door broke, by which time the
    // last text and the label must have gone.
    run(1.2);
    EXPECT_TRUE(lessonTexts().empty());
    EXPECT_FALSE(tcore->tutorial->tutorialText);
}

TEST_F(TutorialTest, SmashComesAtTheStopOrTwoSecondsAfterTheFirstStep) {
    struct Case {
        double stopAfter;
        double smashAfter;
    } cases[] = {{0.25, 0.25}, {1.5, 1.5}, {3.0, 2.0}};
    // A stop at 0.25 or 1.5 seconds brings "SMASH" at once. In the last case the player walks for
    // 3.0 seconds, so the two second timer comes first.
    for (const Case& c : cases) {
        boot(0);
        send(PEvent::EnterGame);
        run(3.1);
        ASSERT_TRUE(controls());
        controls()->joystickMoved({1.f, 0.f});
        double started = now();
        run(0.1);
        // Steering on counts as the same walk.
        controls()->joystickMoved({0.f, 1.f});
        eng::GameObject* timer = eng::GameObject::find(TutorialModule::TIMER_NAME);
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->getComponent<Timer>()->running());
        // The 0.1 already walked is taken off, so the stop falls at stopAfter counted from the
        // first move: 0.15 more seconds in the first case.
        run(c.stopAfter - 0.1);
        controls()->joystickReleased();
        note();
        ASSERT_TRUE(shown("SMASH")) << c.stopAfter;
        EXPECT_NEAR(shown("SMASH")->time - started, c.smashAfter, 1.5 * eng::test::TEST_STEP) << c.stopAfter;
        // Even after the shortest walk this passes the two second mark (0.25 + 2.5 = 2.75), so a
        // timer left running would show a second "SMASH" and be caught by the count below.
        run(2.5);
        EXPECT_EQ(eng::GameObject::find(TutorialModule::TIMER_NAME), nullptr);
        int smashes = 0;
        for (const ShownText& t : texts) smashes += t.text == "SMASH";
        EXPECT_EQ(smashes, 1) << c.stopAfter;
        shutDown();
    }
}

TEST_F(TutorialTest, TheWorkspaceNeedsAMonitorAndACabinetInEitherOrder) {
    using P = PropType;
    struct Case {
        std::vector<int> destroyed;  // prop types; -1 a prop without a type
        int doneAfter;               // destroyed props until the task is done, 0 for never
    } cases[] = {
        {{1, 1, 1}, 0},  {{17, 17}, 0},       {{1, 17}, 2},           {{17, 1}, 2},
        {{1, 1, 17}, 3}, {{-1, 7, 17, 4}, 0}, {{7, 17, 14, 1, 1}, 4},
    };
    for (const Case& c : cases) {
        eng::GameObject* holder = eng::GameObject::create("Lesson");
        auto* desk = holder->addComponent<TutorialSmashDesk>();
        int done = 0;
        // The event takes a plain function pointer, so the lambda cannot capture done. It reaches
        // the counter through a static pointer, which is set anew for each case.
        static int* sink;
        sink = &done;
        desk->taskCompletedEvent.add(+[] { ++*sink; });
        int doneAt = 0;
        // Finds the first prop that completes the task. In the last case the types 7, 17, 14, 1, 1
        // finish at the fourth, where the pair is complete; the fifth must not raise the event
        // again.
        for (size_t i = 0; i < c.destroyed.size(); ++i) {
            eng::GameObject* prop = eng::GameObject::create("Prop");
            if (c.destroyed[i] >= 0) prop->addComponent<PropTypeComponent>()->myType = static_cast<P>(c.destroyed[i]);
            // The event is raised by hand with a fresh prop, so the task is tested without a room,
            // health or blows.
            BaseProp::PropDestroyed.raise(prop->addComponent<BaseProp>());
            if (done && !doneAt) doneAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(doneAt, c.doneAfter);
        EXPECT_EQ(done, c.doneAfter ? 1 : 0);
        runFrames(1);
        // Compares two truths: the component must be gone after a frame exactly in the cases that
        // finish. An unfinished task stays until its holder is destroyed below.
        EXPECT_EQ(holder->getComponent<TutorialSmashDesk>() == nullptr, c.doneAfter != 0);
        eng::GameObject::destroy(holder);
        runFrames(1);
    }
    // A finished or destroyed task no longer listens.
    EXPECT_EQ(BaseProp::PropDestroyed.count(), 0);
}

TEST_F(TutorialTest, TheDoorHoldsUntilItsTurnThenHasFiftyPoints) {
    boot(0);
    send(PEvent::EnterGame);
    run(0.55);
    AbstractHealth* door = doorHealth();
    ASSERT_TRUE(door);
    EXPECT_EQ(door->currentHealth, 50);
    EXPECT_EQ(door->maxHealth, 50);
    EXPECT_TRUE(door->isInvulnerable);
    door->changeHealthBy(-500);
    EXPECT_TRUE(door->isAlive);

    run(2.6);
    walkAndSwing();
    ASSERT_EQ(tcore->tutorial->previousInstruction, "SMASH YOUR WORKSPACE");
    // The workspace step does not open the door yet. It still refuses damage here and becomes
    // vulnerable with the second of the two props.
    door->changeHealthBy(-500);
    EXPECT_EQ(door->currentHealth, 50);
    wreck(props(PropType::Monitor)[0]);
    EXPECT_TRUE(door->isInvulnerable);
    wreck(props(PropType::FileCabinet)[0]);
    EXPECT_FALSE(door->isInvulnerable);
    // Of 50 points 49 go, leaving 1, so the door must stand; the single point after that breaks it
    // and ends the lesson at once.
    door->changeHealthBy(-49);
    EXPECT_TRUE(door->isAlive);
    EXPECT_EQ(count(PEvent::TutorialDone), 0);
    door->changeHealthBy(-1);
    EXPECT_FALSE(door->isAlive);
    EXPECT_EQ(count(PEvent::TutorialDone), 1);
}

TEST_F(TutorialTest, WithoutRoundPiecesTheLessonLogsEachStepAndGoesOn) {
    eng::LogCapture log;
    boot(0, false);
    send(PEvent::EnterGame);
    run(3.1);
    ASSERT_EQ(count(PEvent::StartTutorial), 1);
    EXPECT_TRUE(log.contains("lesson entry: there is no room"));
    EXPECT_TRUE(log.contains("walking step: the player has no controls"));
    EXPECT_TRUE(log.contains("walking step: there is no player character"));
    TutorialModule& lesson = *tcore->tutorial;
    // Without controls no input can move the lesson on, so its steps are called directly, in the
    // order in which play would reach them.
    lesson.timeoutMovementSubLesson();
    lesson.onMovementLearned();
    lesson.onAttackLearned();
    lesson.onAllTasksCompleteSetDoorAsTarget();
    EXPECT_TRUE(log.contains("door step: there is no room"));
    EXPECT_EQ(lesson.previousInstruction, "SMASH THE DOOR");
    // There is no door to break, so its event is raised with null. The lesson must still leave at
    // 1.6 seconds and start the countdown at 2.6, within the 2.7 run here.
    NextRoomDoor::doorBroken.raise(nullptr);
    run(2.7);
    EXPECT_EQ(count(PEvent::ExitTutorial), 1);
    EXPECT_EQ(count(PEvent::StartCountdown), 1);
    // A lesson number without a title is said once and the lesson runs on.
    log.clear();
    texts.clear();
    // Sent straight to the core, so the lesson number is 4 whatever the saved round counter says.
    // The label must come up alone, without a title.
    Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::EnterTutorial, 4));
    run(0.6);
    EXPECT_TRUE(log.contains("tutorial lesson 4 has no title"));
    EXPECT_EQ(shownInOrder(), std::vector<std::string>{"TUTORIAL"});
}

TEST_F(TutorialTest, TheFireExtinguisherStepOpensTheDoorWhenOneIsWrecked) {
    boot(0);
    send(PEvent::EnterGame);
    run(0.55);
    // Called by hand, because the lesson as played goes from the workspace directly to the door.
    tcore->tutorial->onAllTasksCompleteSetFireExtinguisherAsTarget();
    EXPECT_EQ(PropTutorialTargetable::targetedTypes, std::vector<PropType>{PropType::FireExtinguisher});
    run(0.8);
    EXPECT_TRUE(shown("SMASH THE\nFIRE EXTINGUISHER"));
    AbstractHealth* door = doorHealth();
    // A destroyed prop of another type comes first, to show that the step checks the type and does
    // not open the door for just anything.
    eng::GameObject* other = eng::GameObject::create("Cabinet");
    other->addComponent<PropTypeComponent>()->myType = PropType::FileCabinet;
    BaseProp::PropDestroyed.raise(other->addComponent<BaseProp>());
    EXPECT_TRUE(door->isInvulnerable);
    eng::GameObject* extinguisher = eng::GameObject::create("Extinguisher");
    extinguisher->addComponent<PropTypeComponent>()->myType = PropType::FireExtinguisher;
    BaseProp::PropDestroyed.raise(extinguisher->addComponent<BaseProp>());
    EXPECT_FALSE(door->isInvulnerable);

    // Before the lesson's play, whose first step would become the last instruction.
    run(1.0);
    // About 2.35 seconds have passed since the entry, so the fire extinguisher text is still the
    // last instruction. It must be shown again as a new string, which note records at the end of
    // texts.
    tcore->tutorial->repeatLastInstruction();
    note();
    EXPECT_EQ(texts.back().text, "SMASH THE\nFIRE EXTINGUISHER");
    EXPECT_EQ(tcore->tutorial->tutorialText->getText(), "SMASH THE\nFIRE EXTINGUISHER");
}

TEST_F(TutorialTest, DormantTasksCompleteOnceOnTheirNews) {
    struct Case {
        const char* name;
        void (*add)(eng::GameObject&, int*);
        void (*news)();
    } cases[] = {
        {"coins",
         [](eng::GameObject& g, int* n) {
             static int* sink;
             sink = n;
             g.addComponent<TutorialCoins>()->taskCompletedEvent.add(+[] { ++*sink; });
         },
         [] { CollectableCoin::coinPickedUp.raise(5); }},
        {"freeze",
         [](eng::GameObject& g, int* n) {
             static int* sink;
             sink = n;
             g.addComponent<TutorialPowerup>()->taskCompletedEvent.add(+[] { ++*sink; });
         },
         [] { PowerupFreeze::FreezeTimeStarted.raise(); }},
    };
    for (const Case& c : cases) {
        eng::GameObject* g = eng::GameObject::create("Lesson");
        int done = 0;
        c.add(*g, &done);
        EXPECT_EQ(done, 0) << c.name;
        c.news();
        // The second news comes before a frame has passed, while the finished component may still
        // exist, so the task itself has to ignore it. The one after the frame tests that nothing
        // listens any more.
        c.news();
        EXPECT_EQ(done, 1) << c.name;
        runFrames(1);
        EXPECT_EQ(g->getComponent<TutorialCoins>(), nullptr);
        EXPECT_EQ(g->getComponent<TutorialPowerup>(), nullptr);
        c.news();
        EXPECT_EQ(done, 1) << c.name;
    }
    EXPECT_EQ(CollectableCoin::coinPickedUp.count(), 0);
    EXPECT_EQ(PowerupFreeze::FreezeTimeStarted.count(), 0);
}

// Stands in for the board's template with a root and one child, enough for the module to create
// and move it.
void buildBoard(eng::GameObject& root) { root.createChild("Board"); }

TEST_F(TutorialTest, TheLessonBoardShowsAndParksOrIsLeftOutWithOneLine) {
    boot(1, false);
    auto* board = tcore->hub->gameObject().addComponent<LessonBoardModule>();
    {
        eng::LogCapture log;
        board->handleEvent(std::make_shared<IntPEventObject>(PEvent::EnterTutorial, 1));
        board->handleEvent(std::make_shared<IntPEventObject>(PEvent::EnterTutorial, 1));
        board->handleEvent(std::make_shared<PEventObject>(PEvent::TutorialDone));
        // Three events reach a module that has no board to load, yet one warning is allowed in
        // total, and TutorialDone must cope with the missing board.
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains("LessonBoard"));
        EXPECT_FALSE(board->lessonBoard);
    }
    eng::GameObject::destroy(board);
    runFrames(1);

    // The template has to be registered before the new module receives its first event, since that
    // event is what makes the board appear.
    engine().resources().registerTemplate("Q3D/LessonBoard", &buildBoard);
    Q3D::setResources("Q3D");
    board = tcore->hub->gameObject().addComponent<LessonBoardModule>();
    board->handleEvent(std::make_shared<IntPEventObject>(PEvent::EnterTutorial, 1));
    ASSERT_TRUE(board->lessonBoard);
    EXPECT_EQ(board->lessonBoard->transform().position(), LessonBoardModule::SHOWN_POSITION);
    board->handleEvent(std::make_shared<PEventObject>(PEvent::TutorialDone));
    // After TutorialDone the board stays in place for a while: at 0.9 seconds it has not moved,
    // and at 1.1 it is parked.
    run(0.9);
    EXPECT_EQ(board->lessonBoard->transform().position(), LessonBoardModule::SHOWN_POSITION);
    run(0.2);
    EXPECT_EQ(board->lessonBoard->transform().position(), LessonBoardModule::PARKED_POSITION);
}

}  // namespace
}  // namespace ruckmill::test
