/*
 * Runs the screen-state machine and passes events to the modules. awake sizes the UI, makes this
 * object the current core and lets the handed steps add the modules; start then fits the 2D
 * camera, and the first update enters Splash. changeStateTo sends the exit event and switches the
 * state at once, while enterStateAfter sends the matching enter event after a delay. Dispatches
 * and point conversions go through static handles that awake fills, so before it events are
 * dropped and points come back unchanged.
 */
#include "core/Hubward.h"

#include <algorithm>
#include <string>

#include "core/UiGeometry.h"
#include "core/boot/AppSuspension.h"
#include "core/boot/TheDevice.h"
#include "core/bus/EventTrace.h"
#include "core/save/DataKeys.h"
#include "core/save/PreferencesStore.h"
#include "core/save/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameActivity.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"

namespace ruckmill {
namespace {
PEvent enterEventOf(HubwardState s) {
    switch (s) {
        case HubwardState::Splash:
            return PEvent::EnterSplash;
        case HubwardState::Menu:
            return PEvent::EnterMenu;
        case HubwardState::Shop:
            return PEvent::EnterShop;
        case HubwardState::Game:
            return PEvent::EnterGame;
        case HubwardState::QuitConfirmation:
            return PEvent::EnterQuitConfirmation;
        case HubwardState::LevelSelection:
            return PEvent::EnterLevelSelection;
    }
    // Only a value outside the enum gets here; enterStateAfter sends nothing for None.
    return PEvent::None;
}
PEvent exitEventOf(HubwardState s) {
    switch (s) {
        case HubwardState::Splash:
            return PEvent::ExitSplash;
        case HubwardState::Menu:
            return PEvent::ExitMenu;
        case HubwardState::Shop:
            return PEvent::ExitShop;
        case HubwardState::Game:
            return PEvent::ExitGame;
        case HubwardState::QuitConfirmation:
            return PEvent::ExitQuitConfirmation;
        case HubwardState::LevelSelection:
            return PEvent::ExitLevelSelection;
    }
    return PEvent::None;
}
// The mode's number is part of the save key, PrinterJam's ending in 3, so renumbering GameMode
// would detach unlocks already saved.
std::string unlockKey(GameMode mode) {
    return std::string(DataKeys::GAME_MODE_UNLOCKED) + std::to_string(static_cast<int>(mode));
}
}  // namespace

void Hubward::resetStatics() {
    int w = eng::Engine::currentOrNull() ? eng::Screen::width() : 0;
    int h = eng::Engine::currentOrNull() ? eng::Screen::height() : 0;
    screenScaleFactor = static_cast<float>(std::max(w, h)) / 1024.f;
    // Without an engine both sides are 0, and so is the scale; the inverse then stays 0 instead of
    // dividing by zero. A 2048 x 1536 screen gives 2 and 0.5.
    screenInverseScaleFactor = screenScaleFactor != 0.f ? 1.f / screenScaleFactor : 0.f;
    uiWidth = static_cast<float>(w);
    uiHeight = static_cast<float>(h);
    aspectFixIphone5 = 1.f;
    updateTouches = true;
    gameMode_ = GameMode::Normal;
    // Drops the handed steps, so handSteps has to come after this call.
    steps_ = {};
}

bool Hubward::isUnlocked(GameMode mode) {
    if (mode == GameMode::Normal) return true;
    return SaveManager::loadValueBool(unlockKey(mode));
}

void Hubward::unlockMode(GameMode mode) {
    SaveManager::saveValue(unlockKey(mode), true);
    dispatchEvent(std::make_shared<IntPEventObject>(PEvent::ModeUnlocked, static_cast<int32_t>(mode)));
}

void Hubward::dispatchEvent(const PEventPtr& thisEvent) {
    Hubward* core = instance_.get();
    if (!core || !thisEvent) return;
    eng::FrameActivity::note();
    if (thisEvent->m_event == PEvent::StartGame) eng::FrameActivity::setPlaying(true);
    if (thisEvent->m_event == PEvent::GameOver || thisEvent->m_event == PEvent::ExitGame)
        eng::FrameActivity::setPlaying(false);
    if (EventTrace::enabled()) EventTrace::write(*thisEvent);
    // By index: the list does not change while the game runs, and a removal could not leave a dangling step.
    const std::vector<AbstractModule*>& list = core->modules_;
    for (size_t i = 0; i < list.size(); ++i) list[i]->handleEvent(thisEvent);
}

void Hubward::removeModule(AbstractModule* module) {
    Hubward* core = instance_.get();
    if (!core) return;
    auto& list = core->modules_;
    list.erase(std::remove(list.begin(), list.end(), module), list.end());
}

void Hubward::awake() {
    AppSuspension::suspendedAppEvent.removeThenAdd(this, &Hubward::flushOnSuspend);
    SaveManager::addToValue(DataKeys::BOOTS, 1);

    UiGeometry g = UiGeometry::fromScreen(eng::Screen::width(), eng::Screen::height());
    uiWidth = g.uiWidth;
    uiHeight = g.uiHeight;
    aspectFixIphone5 = g.aspectFixIphone5;
    screenScaleFactor = g.screenScaleFactor;
    screenInverseScaleFactor = g.screenInverseScaleFactor;

    state = HubwardState::Splash;
    // Set before the steps run: dispatchEvent drops events while there is no instance, and modules
    // may send some as they are added. A module joins the list only after its own creation hook,
    // so it does not receive an event it sends from there.
    instance_ = this;
    sceneObject_ = &gameObject();
    eng::Engine::current().setTargetFrameRate(60);
    if (steps_.resetPropSoundGate) steps_.resetPropSoundGate();
    if (steps_.setUpScreenUi) steps_.setUpScreenUi();

    eng::GameObject* camera3D = eng::GameObject::find("Main Camera 3D");
    eng::Camera* ui3D = camera3D ? camera3D->getComponent<eng::Camera>() : nullptr;
    if (!ui3D) eng::Log::warning("no camera object \"Main Camera 3D\" in the scene; the 3D UI has no camera");
    uiCamera_ = eng::Camera::main();
    ui3DCamera_ = ui3D;
    if (steps_.setUpWorldUi) steps_.setUpWorldUi(ui3D);

    modules_.clear();
    if (steps_.addModules) steps_.addModules(*this);
}

void Hubward::start() {
    eng::Camera* cam = uiCamera_.get();
    if (!cam) {
        eng::Log::warning("no main camera; the 2D UI has no camera");
        return;
    }
    // Makes the longer side span 1024 world units. For a UI of 960 x 640 the half height is 320 *
    // 1024 / 960, about 341.3, so the view is about 682.7 high and, at 3 : 2, 1024 wide. Both
    // measurements below depend on this size.
    cam->orthographicSize = uiHeight / 2.f * 1024.f / std::max(uiWidth, uiHeight);
    pixelWorldWidth = cam->screenToWorldPoint({1.f, 0.f, 1.f}).x - cam->screenToWorldPoint({0.f, 0.f, 1.f}).x;
    worldWidth2D =
        (cam->viewportToWorldPoint({1.f, 0.f, 0.f}) - cam->viewportToWorldPoint({0.f, 0.f, 0.f})).magnitude();
}

void Hubward::update() {
    PreferencesStore::shared().collectWriterResults();
    if (steps_.updateUi) steps_.updateUi();
    if (updateTouches && steps_.refillTouchTables) steps_.refillTouchTables();
    // The first state is entered here and not in awake, so its enter event finds the module list
    // filled.
    if (!started) {
        started = true;
        startRoutine(enterStateAfter(0.f), "enterState");
    }
}

void Hubward::onDestroy() {
    AppSuspension::suspendedAppEvent.remove(this, &Hubward::flushOnSuspend);
    // A newer core may already hold the handle; only the current one may clear it.
    if (instance_.get() == this) instance_.reset();
}

void Hubward::changeStateTo(HubwardState newState) {
    float delay = state == HubwardState::Menu && newState == HubwardState::Shop ? 0.8f : 0.5f;
    PEvent exit = exitEventOf(state);
    // Sent while state still holds the old screen, so a handler that reads it sees the one being
    // left.
    if (exit != PEvent::None) dispatchEvent(std::make_shared<PEventObject>(exit));
    state = newState;
    startRoutine(enterStateAfter(delay), "enterState");
}

eng::Routine Hubward::enterStateAfter(float delay) {
    co_await eng::WaitSeconds(delay);
    SaveManager::flush();
    // The state is read after the wait, so a change made during the delay decides which event goes
    // out.
    if (state == HubwardState::Game) {
        delayEnterGame();
    } else {
        PEvent enter = enterEventOf(state);
        if (enter != PEvent::None) dispatchEvent(std::make_shared<PEventObject>(enter));
    }
}

void Hubward::delayEnterGame() { dispatchEvent(std::make_shared<PEventObject>(PEvent::EnterGame)); }

void Hubward::flushOnSuspend() {
    // The app may be stopped any moment after this: the save is on disk before the call returns.
    SaveManager::flush();
    PreferencesStore::shared().waitForWriter();
}

eng::Vector3 Hubward::Q2DtoQ3DPoint(eng::Vector3 q2dCoordinate, float distanceFromCamera) {
    eng::Camera* ui = uiCamera_.get();
    eng::Camera* ui3D = ui3DCamera_.get();
    if (!ui || !ui3D) return q2dCoordinate;
    eng::Vector3 screen = ui->worldToScreenPoint(q2dCoordinate);
    // Screen x and y carry over; the depth measured from the 2D camera means nothing to the 3D one
    // and is replaced by the wanted distance.
    screen.z = distanceFromCamera;
    return ui3D->screenToWorldPoint(screen);
}

eng::Vector3 Hubward::ConvertQ3DtoQ2DPoint(eng::Vector3 q3dCoordinate) {
    eng::Camera* ui = uiCamera_.get();
    eng::Camera* ui3D = ui3DCamera_.get();
    if (!ui || !ui3D) return q3dCoordinate;
    eng::Vector3 screen = ui3D->worldToScreenPoint(q3dCoordinate);
    return ui->screenToWorldPoint({screen.x, screen.y, 0.f});
}

}  // namespace ruckmill
