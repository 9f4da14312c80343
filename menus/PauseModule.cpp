/*
 * Turns round events into buttons: the start of a round brings the pause button, a pause swaps it
 * for the pause screen, and a resume swaps it back. Buttons, back key and application suspension
 * all work by raising events, so handleEvent is the one place where the screen changes. The button
 * handles double as state, since an empty handle means the button is not up. The screen's buttons
 * arrive through delayed routines, so events that change the screen stop all routines first.
 */
#include "menus/PauseModule.h"

#include "core/Hubward.h"
#include "core/boot/AppSuspension.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {
namespace {
// Resetting the handle matters as much as destroying the button: the show methods return early
// while a handle is filled, so a stale one would keep the button from coming back.
template <typename T>
void destroyButton(eng::Handle<T>& handle) {
    T* button = handle.get();
    Q2D::safeDestroy(button);
    handle.reset();
}

PEventPtr eventOf(PEvent e) { return std::make_shared<PEventObject>(e); }

// 0 muted, 1 full. The facility may not be made yet: it is made here so the volume holds once sounds play.
void setGlobalVolume(float volume) {
    // Without a running engine the call is skipped, and the volume is left to a later call.
    if (eng::Engine::currentOrNull()) eng::AudioSystem::get().setGlobalVolume(volume);
}
}  // namespace

// Applies the setting saved by an earlier run, which otherwise would only take effect at the next
// tap of the sound switch.
void PauseModule::start() { setGlobalVolume(SaveManager::loadValueBool(DataKeys::AUDIO_MUTE) ? 0.f : 1.f); }

// The key raises the same events as the buttons, so it needs no screen handling of its own.
void PauseModule::update() {
    if (!eng::Input::backKeyDown()) return;
    // Between the pause and the resume button's arrival the key does nothing, as before the round starts.
    if (pauseButton.get() && !resumeButton.get())
        Hubward::dispatchEvent(eventOf(PEvent::Pause));
    else if (resumeButton.get())
        Hubward::dispatchEvent(eventOf(PEvent::Resume));
}

void PauseModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::ExitGame:
            // Stopped before the clean-up, because a routine still in its delay would otherwise
            // add its button after clearScreen has run.
            stopAllRoutines();
            unhookPauseButton();
            destroyPauseButton();
            clearScreen();
            break;
        case PEvent::StartGame:
            stopAllRoutines();
            showPauseButton();
            break;
        case PEvent::GameOver:
            stopAllRoutines();
            unhookPauseButton();
            destroyPauseButton();
            break;
        case PEvent::Pause:
            stopAllRoutines();
            // Unhook first, destroy second: unhookPauseButton takes the button from the handle,
            // which destroyPauseButton empties. In the other order the suspension hook would stay
            // behind.
            unhookPauseButton();
            destroyPauseButton();
            startRoutine(showResume(), "resume");
            startRoutine(showRestart(), "restart");
            startRoutine(showQuit(), "quit");
            startRoutine(showAudio(), "audio");
            break;
        case PEvent::Resume:
            // A resume within the 0.25 seconds of SCREEN_BUTTON_DELAY finds the screen's buttons
            // still pending; stopping the routines keeps them from appearing over the running
            // round.
            stopAllRoutines();
            showPauseButton();
            clearScreen();
            break;
        case PEvent::ActivateBuzz:
            // Only the flag changes here. Buttons already on screen stay where they are, and the
            // next pause screen uses the new layout.
            buzzActivated = true;
            break;
        case PEvent::DeActivateBuzz:
            buzzActivated = false;
            break;
        case PEvent::ActivateGameCenterMatch:
            gcMatchActivated = true;
            break;
        case PEvent::DeActivateGameCenterMatch:
            gcMatchActivated = false;
            break;
        case PEvent::ToggleAudioOff:
            // Saved as well as applied, so that start and showAudio find the same setting later.
            SaveManager::saveValue(DataKeys::AUDIO_MUTE, true);
            setGlobalVolume(0.f);
            break;
        case PEvent::ToggleAudioOn:
            SaveManager::saveValue(DataKeys::AUDIO_MUTE, false);
            setGlobalVolume(1.f);
            break;
        default:
            break;
    }
}

// Does nothing while the button is up, so repeated StartGame or Resume events leave one button and
// one suspension hook.
void PauseModule::showPauseButton() {
    if (pauseButton.get()) return;
    auto* b = gameObject().addComponent<Q2DToggleButton>();
    b->setEvents(eventOf(PEvent::Pause), eventOf(PEvent::Resume));
    Q2DSpriteFrame frame = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PauseMiniButton);
    b->setEntity(frame, frame);
    eng::Camera* cam = Hubward::uiCamera();
    // The origin is the middle of the screen, so half the width less the inset is the right edge.
    // A width of 1920 with an inverse factor of 0.5 gives 1920 * 0.5 * 0.5 - 50 = 430.
    float x = static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor - PAUSE_BUTTON_INSET;
    float y = (cam ? cam->orthographicSize : 0.f) - PAUSE_BUTTON_INSET;
    b->setPosition({x, y, 0.f});
    b->tweenIn();
    b->setWideTouchArea(PAUSE_BUTTON_TOUCH_WIDTH);
    // Leaving the application taps it, so the round is paused while nobody watches.
    AppSuspension::suspendingAppEvent.removeThenAdd(b, &Q2DToggleButton::tapped);
    pauseButton = b;
}

// Must run while pauseButton still holds the button, and does nothing once the handle is empty.
void PauseModule::unhookPauseButton() {
    if (Q2DToggleButton* b = pauseButton.get()) AppSuspension::suspendingAppEvent.remove(b, &Q2DToggleButton::tapped);
}

void PauseModule::destroyPauseButton() { destroyButton(pauseButton); }

// Also fits a half-built screen or none, since each handle is treated on its own.
void PauseModule::clearScreen() {
    destroyButton(resumeButton);
    destroyButton(restartButton);
    destroyButton(quitButton);
    destroyButton(audioButton);
}

// The handle is filled only after the delay, so the guard cannot see a routine that is still
// waiting. Stopping all routines before each start covers that case.
eng::Routine PauseModule::showResume() {
    if (resumeButton.get()) co_return;
    co_await eng::WaitSeconds(SCREEN_BUTTON_DELAY);
    auto* b = gameObject().addComponent<Q2DEventButton>();
    b->setEvent(eventOf(PEvent::Resume));
    b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayButton));
    b->setPosition(narrowLayout() ? RESUME_POSITION_NARROW : RESUME_POSITION);
    b->tweenIn();
    resumeButton = b;
}

eng::Routine PauseModule::showRestart() {
    // The layout is read before the delay here, while showResume and showQuit read it when they
    // place their buttons.
    if (restartButton.get() || narrowLayout()) co_return;
    co_await eng::WaitSeconds(SCREEN_BUTTON_DELAY);
    auto* b = gameObject().addComponent<Q2DStateButton>();
    // Game to Game: the round is torn down and entered again.
    b->setStateTo(HubwardState::Game);
    b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::RestartButton));
    b->setPosition(RESTART_POSITION);
    b->tweenIn();
    restartButton = b;
}

eng::Routine PauseModule::showQuit() {
    if (quitButton.get()) co_return;
    co_await eng::WaitSeconds(SCREEN_BUTTON_DELAY);
    auto* b = gameObject().addComponent<Q2DStateButton>();
    b->setStateTo(HubwardState::Menu);
    b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::QuitButton));
    b->setPosition(narrowLayout() ? QUIT_POSITION_NARROW : QUIT_POSITION);
    b->tweenIn();
    quitButton = b;
}

// Placed below the row of the other buttons, so it has a single position for both layouts.
eng::Routine PauseModule::showAudio() {
    if (audioButton.get()) co_return;
    co_await eng::WaitSeconds(SCREEN_BUTTON_DELAY);
    auto* b = gameObject().addComponent<Q2DToggleButton>();
    b->setEvents(eventOf(PEvent::ToggleAudioOff), eventOf(PEvent::ToggleAudioOn));
    b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::ButtonSoundOn),
                 Q2DSpriteFrames::getFrame(Q2DSpriteFrames::ButtonSoundOff));
    b->setPosition(AUDIO_POSITION);
    // Muted shows the off look, whose tap unmutes.
    if (SaveManager::loadValueBool(DataKeys::AUDIO_MUTE)) b->setToggle(false);
    b->tweenIn();
    audioButton = b;
}

}  // namespace ruckmill
