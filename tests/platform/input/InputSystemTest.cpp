// The frame's touches: one phase per touch per frame, split press and release, mouse emulation, keys,
// keyboard fingers, capture and the scripted source.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"
#include "platform/os/Log.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

// Puts a ScriptedInput behind the input system so that each test decides what arrives in which
// frame. Frame numbers in a script count from 0, and runFrames(1) plays the next one.
class InputSystemTest : public test::EngineFixture {
protected:
    InputSystemTest() : input(InputSystem::get()) {
        auto s = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before the move, which leaves s empty. The input system owns
        // the source from then on, so script is usable only while that source stays installed.
        script = s.get();
        input.setSource(std::move(s));
    }
    // The phases of the frame as letters (B M S E C), one per touch, with finger ids: "0B 1S".
    std::string phases() {
        std::string out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch& t = Input::getTouch(i);
            if (!out.empty()) out += ' ';
            // The phase's numeric value picks the letter, so the string must keep the order of the
            // enum. Finger 0 that has just begun gives "0B".
            out += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)];
        }
        return out;
    }
    std::string step() {
        runFrames(1);
        return phases();
    }
    InputSystem& input;
    ScriptedInput* script;
};

TEST_F(InputSystemTest, ATouchHasExactlyOnePhasePerFrame) {
    // Frame 0 begins at (10, 10). Frame 1 holds two moves, which merge into one Moved phase ending
    // at (20, 14), a delta of (10, 4). Frame 2 has no event, so the touch is stationary; frame 3
    // ends it, and in frame 4 it is gone.
    script->press(0, 0, {10, 10}).move(1, 0, {15, 12}).move(1, 0, {20, 14}).release(3, 0, {20, 14});
    EXPECT_EQ(step(), "0B");
    EXPECT_EQ(step(), "0M");
    const Touch& t = Input::getTouch(0);
    EXPECT_EQ(t.position, Vector2(20, 14));
    EXPECT_EQ(t.deltaPosition, Vector2(10, 4));  // both moves of the frame in one delta
    EXPECT_FLOAT_EQ(t.deltaTime, static_cast<float>(test::TEST_STEP));
    EXPECT_EQ(step(), "0S");
    EXPECT_EQ(step(), "0E");
    EXPECT_EQ(step(), "");
}

TEST_F(InputSystemTest, PressAndReleaseInOneFrameAreSplitOverTwo) {
    // Each row: what arrives in frame 0, and the phases of frames 0, 1 and 2.
    struct Case {
        const char* name;
        void (*script)(ScriptedInput&);
        const char* frames[3];
    };
    // A release that arrives with its press waits one frame, so the game sees both. In "tap, tap"
    // the second press must also wait for the first touch to end, which puts it in frame 2. The
    // waiting is per finger: in the last row finger 2 begins at once while finger 1 is being
    // split.
    const Case cases[] = {
        {"tap",
         [](ScriptedInput& s) {
             s.tap(0, 0, {5, 5});
         },
         {"0B", "0E", ""}},
        {"tap, tap",
         [](ScriptedInput& s) {
             s.tap(0, 0, {5, 5}).tap(0, 0, {6, 6});
         },
         {"0B", "0E", "0B"}},
        {"two fingers",
         [](ScriptedInput& s) {
             s.tap(0, 1, {5, 5}).press(0, 2, {9, 9});
         },
         {"1B 2B", "1E 2S", "2S"}},
    };
    for (const Case& c : cases) {
        engine_.reset();  // one engine at a time
        engine_ = std::make_unique<Engine>(test::testSettings());
        auto s = std::make_unique<ScriptedInput>();
        // The events are queued before the source is handed over, so they are all there when frame
        // 0 is played. InputSystem::get() is asked again below because the engine has been
        // replaced since the fixture bound its reference.
        c.script(*s);
        InputSystem::get().setSource(std::move(s));
        for (int f = 0; f < 3; ++f) EXPECT_EQ(step(), c.frames[f]) << c.name << ", frame " << f;
    }
}

TEST_F(InputSystemTest, MouseEmulationFollowsThePointerFingerOnly) {
    // The pointer's press and release fall in one frame, so button 0 goes down in frame 0 and up
    // in frame 1, as its touch does. Finger 3 stays down throughout, yet the button reads as
    // released.
    script->press(0, POINTER_FINGER, {30, 40}).release(0, POINTER_FINGER, {30, 40}).press(0, 3, {1, 1});
    runFrames(1);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    runFrames(1);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(phases(), "0E 3S");  // the screen finger never counts as the mouse
    // Hovering moves the mouse position without a touch, so no button changes.
    input.hoverPointer({70, 80});
    runFrames(1);
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(70, 80));
}

TEST_F(InputSystemTest, KeysAreDownUpAndHeldWithTheirOwnSplit) {
    // Escape goes down and up in frame 0, so its release is held back to frame 1. A is only
    // pressed: it counts as newly down for one frame and as held afterwards.
    script->keyDown(0, Key::Escape).keyUp(0, Key::Escape).keyDown(0, Key::A);
    runFrames(1);
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::getKey(Key::A));
    EXPECT_FALSE(Input::getKeyUp(Key::Escape));
    runFrames(1);
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::getKeyUp(Key::Escape));
    EXPECT_FALSE(Input::getKeyDown(Key::A));
    EXPECT_TRUE(Input::getKey(Key::A));
}

TEST_F(InputSystemTest, KeyboardFingersSteerAndAttackAtOnce) {
    KeyboardFingers& kf = input.keyboardFingers();
    kf.steerRest = {200, 150};
    kf.steerReach = 100;
    kf.attackPoint = {1000, 150};
    // Direction keys drive finger 100 and Space drives finger 101. The steering touch begins at
    // its rest point and leans only in the next frame, by steerReach: from (200, 150) to (300,
    // 150). With W added the direction is normalised, so each axis gets 100 / sqrt(2) = 70.71.
    // Frame 3 releases both direction keys and ends finger 100.
    script->keyDown(0, Key::Right).keyDown(0, Key::Space).keyDown(2, Key::W).keyUp(3, Key::Right).keyUp(3, Key::W);
    EXPECT_EQ(step(), "100B 101B");
    EXPECT_EQ(Input::getTouch(0).position, Vector2(200, 150));
    EXPECT_EQ(Input::getTouch(1).position, Vector2(1000, 150));
    EXPECT_EQ(step(), "100M 101S");
    EXPECT_EQ(Input::getTouch(0).position, Vector2(300, 150));
    EXPECT_EQ(step(), "100M 101S");  // right and up: leaning diagonally, still 100 px from rest
    EXPECT_NEAR(Input::getTouch(0).position.x, 200 + 70.71f, 0.01f);
    EXPECT_NEAR(Input::getTouch(0).position.y, 150 + 70.71f, 0.01f);
    EXPECT_EQ(step(), "100E 101S");
    // Space is never released in the script, so finger 101 is still down here. It is reported once
    // as cancelled and then disappears.
    input.cancelAll();
    EXPECT_EQ(step(), "101C");
    EXPECT_EQ(step(), "");
}

TEST_F(InputSystemTest, MoreThanTenTouchesKeepsTheFirstTen) {
    // Finger ids run from 1 to 12, one above the loop index, so the tenth kept touch has id 10.
    for (int f = 0; f < 12; ++f) script->press(0, f + 1, {static_cast<float>(f), 0});
    runFrames(1);
    EXPECT_EQ(Input::touchCount(), MAX_TOUCHES);
    EXPECT_EQ(Input::getTouch(9).fingerId, 10);
    // The capture starts after the crowded frame, so it counts only what the bad index logs.
    LogCapture log;
    EXPECT_EQ(Input::getTouch(10).fingerId, 0);  // out of range: a blank touch and a warning
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(InputSystemTest, CaptureHidesEverythingAndHeldTouchesStayHiddenAfter) {
    // Finger 1 and Enter go down in frame 0, while input is captured. Finger 2 goes down in frame
    // 3, after capture has ended.
    script->press(0, 1, {5, 5}).keyDown(0, Key::Enter).press(3, 2, {8, 8});
    input.setCaptured(true);
    runFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getKeyDown(Key::Enter));
    // The raw queries ignore capture; whoever captured the input reads its touches and keys
    // through them.
    EXPECT_EQ(input.rawTouchCount(), 1);
    EXPECT_TRUE(input.rawKeyDown(Key::Enter));
    input.setCaptured(false);
    // These are frames 1 and 2. Finger 1 is still held, but the game never saw it begin, so
    // showing it now would give a touch without a Began phase.
    runFrames(2);
    EXPECT_EQ(phases(), "");  // finger 1 went down while captured
    runFrames(1);
    EXPECT_EQ(phases(), "2B");
}

TEST_F(InputSystemTest, ScriptedEventsForPlayedFramesAreRefused) {
    runFrames(5);
    LogCapture log;
    // Frames 0 to 4 have been played, so an event for frame 2 could never arrive and is dropped
    // with a warning. Frame 5 is the next to be played and is still accepted.
    script->press(2, 0, {1, 1});
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    script->press(5, 0, {1, 1});
    EXPECT_EQ(step(), "0B");
    // The script counts as finished once no events are left, even though finger 0 is still down.
    EXPECT_TRUE(script->finished());
}

}  // namespace
}  // namespace eng
