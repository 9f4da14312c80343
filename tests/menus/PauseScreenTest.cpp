// The round's pause: the pause button and leaving the application, the back key in each moment of a
// round, the pause screen's buttons and their layouts, a quick pause-resume, the sound switch and its saved
// setting, the restart, and the pause's score reaching the disk when the application is left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/content.h"
#include "core/boot/AppSuspension.h"
#include "core/save/DataKeys.h"
#include "core/save/PreferencesStore.h"
#include "core/save/SaveManager.h"
#include "menus/PauseModule.h"
#include "pickups/ScoreModule.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Drives the pause module with core events, frames and direct button releases, then checks its
// button handles, the counted events and the engine state. The helpers build on each other:
// countdown() enters a round and play() goes on from there to start it, after which a test sends
// its own events. Tests that loop over cases on one core must end each pass with ExitGame and some
// running time, or the next pass starts with leftovers. The saved mute is applied while the core
// is built, so its test builds a new core for each value.
class PauseScreenTest : public MenuCoreFixture {
protected:
    // AppSuspension sits on its own object and is made once per test, before SetUp builds the
    // core, so a test that rebuilds the core adds no second one.
    PauseScreenTest() : MenuCoreFixture(Camera3D::None) {
        app = eng::GameObject::create("AppSuspension")->addComponent<AppSuspension>();
    }
    // Reassigns scores and pause on each call, so after coreObject is destroyed a new call
    // replaces the pointers into the old core.
    void makeCore() {
        buildCore([this](Hubward& h) {
            scores = h.add<ScoreModule>();
            pause = h.add<PauseModule>();
        });
    }
    void SetUp() override { makeCore(); }

    // The key is down for one frame and up for the next, so a following call is a new press and
    // not a key still held.
    void pressBack() {
        eng::InputSystem::get().pressKey(eng::BACK_KEY);
        runFrames(1);
        eng::InputSystem::get().releaseKey(eng::BACK_KEY);
        runFrames(1);
    }
    // No frame runs between the two calls, so a pause counted afterwards comes from the focus
    // change itself.
    void leaveAndReturn() {
        engine().setFocus(false);
        engine().setFocus(true);
    }
    // Stops before StartGame, so the round is entered but not yet in play. The state is set before
    // the event, so that handlers of EnterGame already find Game.
    void countdown() {
        hub->state = HubwardState::Game;
        send(PEvent::EnterGame);
        runSeconds(0.1);
    }
    void play() {
        countdown();
        send(PEvent::StartGame);
        runSeconds(0.1);
    }
    // True as soon as one of the four buttons exists. A false result therefore proves that all
    // four are gone, while a true one proves only that something is there. The pause button is not
    // part of it.
    bool screenBuilt() const {
        return pause->resumeButton.get() || pause->restartButton.get() || pause->quitButton.get() ||
               pause->audioButton.get();
    }
    float volume() { return eng::AudioSystem::get().globalVolume(); }

    AppSuspension* app = nullptr;
    ScoreModule* scores = nullptr;
    PauseModule* pause = nullptr;
};

// One row of the back key table: reach brings the round to the moment, answer is the event the key
// must raise there.
struct MomentCase {
    const char* name;
    std::function<void()> reach;
    PEvent answer;  // None: the key does nothing
};

TEST_F(PauseScreenTest, TheBackKeyAnswersEachMomentOfARound) {
    const MomentCase cases[] = {
        {"countdown", [this] { countdown(); }, PEvent::None},
        {"play", [this] { play(); }, PEvent::Pause},
        {"just paused",
         [this] {
             // 0.1 s is short of the quarter second the screen takes, so the pause button is
             // already gone and there is no resume button yet.
             play();
             send(PEvent::Pause);
             runSeconds(0.1);
         },
         PEvent::None},
        {"pause screen open",
         [this] {
             // 0.3 s is past the quarter second, so the screen is open and the key resumes.
             play();
             send(PEvent::Pause);
             runSeconds(0.3);
         },
         PEvent::Resume},
        {"after game over",
         [this] {
             play();
             send(PEvent::GameOver);
         },
         PEvent::None},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        // Taken after reach, because counts run on from row to row and two rows send Pause
        // themselves. Only the difference made by the key press is compared.
        int pauses = count(PEvent::Pause), resumes = count(PEvent::Resume);
        pressBack();
        EXPECT_EQ(count(PEvent::Pause) - pauses, c.answer == PEvent::Pause ? 1 : 0);
        EXPECT_EQ(count(PEvent::Resume) - resumes, c.answer == PEvent::Resume ? 1 : 0);
        send(PEvent::ExitGame);
        runSeconds(0.5);
        EXPECT_EQ(pause->pauseButton.get(), nullptr);
        EXPECT_FALSE(screenBuilt());
    }
}

TEST_F(PauseScreenTest, LeavingTheApplicationPausesOnlyDuringPlay) {
    countdown();
    leaveAndReturn();
    EXPECT_EQ(count(PEvent::Pause), 0) << "nothing is hooked before the round starts";

    // No frame runs between the start and the loss of focus, so leaving must pause from the moment
    // StartGame is handled.
    send(PEvent::StartGame);
    leaveAndReturn();
    EXPECT_EQ(count(PEvent::Pause), 1);
    EXPECT_EQ(pause->pauseButton.get(), nullptr);
    runSeconds(0.3);
    leaveAndReturn();
    EXPECT_EQ(count(PEvent::Pause), 1) << "the open pause screen stays as it is";

    // Resumed, the new pause button is hooked again; after the game over nothing is.
    pause->resumeButton->onButtonRelease();
    EXPECT_EQ(count(PEvent::Resume), 1);
    leaveAndReturn();
    EXPECT_EQ(count(PEvent::Pause), 2);
    // Resumed before the screen had time to open, then ended. The pause count over the whole test
    // runs 0 in the countdown, 1 in play, 1 with the screen open, 2 after the resume and still 2
    // after the game over.
    send(PEvent::Resume);
    send(PEvent::GameOver);
    leaveAndReturn();
    EXPECT_EQ(count(PEvent::Pause), 2);
}

TEST_F(PauseScreenTest, ThePauseButtonSitsInTheTopRightCornerAndPauses) {
    play();
    Q2DToggleButton* b = pause->pauseButton.get();
    ASSERT_NE(b, nullptr);
    // Half the screen width in interface units, less a margin of 50: a width of 1000 with a factor
    // of 1 gives 450. The height below works alike, with orthographicSize as the half height.
    float x = static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor - 50.f;
    EXPECT_FLOAT_EQ(b->position.x, x);
    EXPECT_FLOAT_EQ(b->position.y, Hubward::uiCamera()->orthographicSize - 50.f);
    // The sign is checked as well, since a screen width of zero would make both sides above agree
    // on -50.
    EXPECT_GT(b->position.x, 0.f);
    EXPECT_GT(b->position.y, 0.f);
    send(PEvent::StartGame);
    EXPECT_EQ(pause->pauseButton.get(), b) << "a second start makes no second button";
    // The release takes the button away, so b is not used after this line.
    b->onButtonRelease();
    EXPECT_EQ(count(PEvent::Pause), 1);
    EXPECT_EQ(count(PEvent::Resume), 0);
    EXPECT_EQ(pause->pauseButton.get(), nullptr);
}

// One pause layout. Without the restart button the other two move closer together, from 125 to 63
// units off the centre.
struct LayoutCase {
    PEvent flag;  // None: neither flag
    eng::Vector3 resume;
    bool restart;
    eng::Vector3 quit;
};

TEST_F(PauseScreenTest, ThePauseScreenComesAQuarterSecondLaterInItsLayout) {
    for (const LayoutCase& c :
         {LayoutCase{PEvent::None, {-125.f, 0.f, 0.f}, true, {125.f, 0.f, 0.f}},
          LayoutCase{PEvent::ActivateBuzz, {-63.f, 0.f, 0.f}, false, {63.f, 0.f, 0.f}},
          LayoutCase{PEvent::ActivateGameCenterMatch, {-63.f, 0.f, 0.f}, false, {63.f, 0.f, 0.f}}}) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        if (c.flag != PEvent::None) send(c.flag);
        play();
        send(PEvent::Pause);
        // Checks one frame on each side of the delay: 0.25 - 1/64 is 0.234 s with nothing built,
        // and two more frames make 0.266 s with the screen there.
        runSeconds(0.25 - 1.0 / 64);
        EXPECT_FALSE(screenBuilt());
        runSeconds(2.0 / 64);
        ASSERT_NE(pause->resumeButton.get(), nullptr);
        ASSERT_NE(pause->quitButton.get(), nullptr);
        ASSERT_NE(pause->audioButton.get(), nullptr);
        EXPECT_EQ(pause->resumeButton->position, c.resume);
        EXPECT_EQ(pause->quitButton->position, c.quit);
        // A button's state is where it leads: quit goes to Menu, and restart, where present, to
        // Game.
        EXPECT_EQ(pause->quitButton->state, HubwardState::Menu);
        EXPECT_EQ(pause->audioButton->position, (eng::Vector3{0.f, -200.f, 0.f}));
        EXPECT_EQ(pause->restartButton.get() != nullptr, c.restart);
        if (c.restart) {
            EXPECT_EQ(pause->restartButton->state, HubwardState::Game);
        }
        EXPECT_EQ(pause->resumeButton->frame, Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton));

        pause->resumeButton->onButtonRelease();
        EXPECT_FALSE(screenBuilt());
        EXPECT_NE(pause->pauseButton.get(), nullptr);
        send(PEvent::ExitGame);
        runSeconds(0.5);
        // Both flags are cleared whichever was set, since the rows share one module. The two flags
        // expect the same layout, so one left on could let the next row pass without its own flag
        // working.
        send(PEvent::DeActivateBuzz);
        send(PEvent::DeActivateGameCenterMatch);
    }
}

TEST_F(PauseScreenTest, APauseResumedWithinAQuarterSecondBuildsNoScreen) {
    play();
    send(PEvent::Pause);
    runSeconds(0.1);
    send(PEvent::Resume);
    // Runs far past the quarter second counted from the pause, so a build that was only delayed by
    // the resume would show up here.
    runSeconds(1.0);
    EXPECT_FALSE(screenBuilt());
    EXPECT_NE(pause->pauseButton.get(), nullptr);
}

TEST_F(PauseScreenTest, AGameOverTakesThePauseButtonAndExitTheRest) {
    play();
    send(PEvent::Pause);
    runSeconds(0.3);
    send(PEvent::GameOver);
    EXPECT_TRUE(screenBuilt()) << "the open screen stays through a game over";
    // No time runs before the check, so the handles must empty while ExitGame is handled.
    send(PEvent::ExitGame);
    EXPECT_FALSE(screenBuilt());
}

TEST_F(PauseScreenTest, TheSavedMuteSetsTheVolumeAndTheSwitchLook) {
    for (bool muted : {true, false}) {
        SCOPED_TRACE(muted);
        // The present core was built before this pass saves its value, so it is replaced to make
        // the start-up apply the setting.
        eng::GameObject::destroy(coreObject);
        runFrames(1);
        SaveManager::saveValue(DataKeys::AUDIO_MUTE, muted);
        // 0.5 is neither expected result, so the check after makeCore() proves that the volume was
        // really set.
        eng::AudioSystem::get().setGlobalVolume(0.5f);
        makeCore();
        EXPECT_FLOAT_EQ(volume(), muted ? 0.f : 1.f);
        play();
        send(PEvent::Pause);
        runSeconds(0.3);
        Q2DToggleButton* sound = pause->audioButton.get();
        ASSERT_NE(sound, nullptr);
        // Reads the frame from the sprite engine, so the check covers what is drawn and not just a
        // flag on the button.
        Q2DSpriteFrame shown = Q2D::spriteEngine()->sprite(sound->buttonSpriteId).frame;
        EXPECT_EQ(shown,
                  Q2DSpriteFrames::getFrame(muted ? Q2DSpriteFrames::ButtonSoundOff : Q2DSpriteFrames::ButtonSoundOn));
        sound->onButtonRelease();
        EXPECT_EQ(SaveManager::loadValueBool(DataKeys::AUDIO_MUTE), !muted);
        EXPECT_FLOAT_EQ(volume(), muted ? 1.f : 0.f);
        // One is right in both passes because they raise different events: the muted pass
        // ToggleAudioOn, the other ToggleAudioOff.
        EXPECT_EQ(count(muted ? PEvent::ToggleAudioOn : PEvent::ToggleAudioOff), 1);
        shown = Q2D::spriteEngine()->sprite(sound->buttonSpriteId).frame;
        EXPECT_EQ(shown,
                  Q2DSpriteFrames::getFrame(muted ? Q2DSpriteFrames::ButtonSoundOn : Q2DSpriteFrames::ButtonSoundOff));
        send(PEvent::ExitGame);
        runSeconds(0.5);
    }
}

// Sends the events with no round and no button, so saving the setting and changing the volume must
// not depend on an open pause screen.
TEST_F(PauseScreenTest, TheSoundLayersStartUpTogglesAreHandledLikeTheSwitch) {
    send(PEvent::ToggleAudioOff);
    EXPECT_TRUE(SaveManager::loadValueBool(DataKeys::AUDIO_MUTE));
    EXPECT_FLOAT_EQ(volume(), 0.f);
    send(PEvent::ToggleAudioOn);
    EXPECT_FALSE(SaveManager::loadValueBool(DataKeys::AUDIO_MUTE));
    EXPECT_FLOAT_EQ(volume(), 1.f);
}

TEST_F(PauseScreenTest, RestartLeavesTheRoundAndEntersItAgainHalfASecondLater) {
    play();
    send(PEvent::Pause);
    runSeconds(0.3);
    ASSERT_NE(pause->restartButton.get(), nullptr);
    // Taken before the release, so that events raised inside it are not earlier than tap.
    double tap = now();
    pause->restartButton->onButtonRelease();
    EXPECT_FALSE(screenBuilt());
    runSeconds(0.6);
    double exitAt = -1, enterAt = -1;
    for (const auto& [id, t] : probe->timeline) {
        // Skips the events of play(), whose own EnterGame would otherwise be taken for the
        // restart. A time left at -1 means the event never came, and the checks below then fail.
        if (t < tap) continue;
        if (id == static_cast<int>(PEvent::ExitGame) && exitAt < 0) exitAt = t;
        if (id == static_cast<int>(PEvent::EnterGame) && enterAt < 0) enterAt = t;
    }
    // Exact, because ExitGame is raised within the release itself. The entry waits for a frame, so
    // it may be off by one frame of 1/64 s plus rounding.
    EXPECT_DOUBLE_EQ(exitAt, tap);
    EXPECT_NEAR(enterAt - tap, 0.5, 1.0 / 64 + 1e-9);
    EXPECT_EQ(hub->state, HubwardState::Game);
}

TEST_F(PauseScreenTest, ThePausesScoreIsOnDiskWhenTheApplicationIsLeft) {
    Hubward::setMode(GameMode::Pointless);
    play();
    scores->score = 37;
    // No frame runs between this and reading the file, so the score must be written while the loss
    // of focus is handled.
    engine().setFocus(false);  // the platform may end the process from here on
    EXPECT_EQ(count(PEvent::Pause), 1);
    EXPECT_NE(readFile(prefsFile()).find(std::string(DataKeys::ENDLES_SCORE) + " : 37"), std::string::npos)
        << readFile(prefsFile());
    engine().setFocus(true);
}

}  // namespace
}  // namespace ruckmill::test
