/*
 * Turns game events into three kinds of screen-wide widget, each added to the core scene object.
 * The background and the borders are held in handles and replaced or removed as the round changes
 * state, while a flash is started and left to end by itself. Border colour depends on two states:
 * double score, asked for at each event, and frenzy, tracked in frenzyRunning. Double score wins,
 * and restoreBorders brings back the right colour after a pause or a freeze.
 */
#include "pickups/BackgroundModule.h"

#include "core/Hubward.h"
#include "core/boot/TheDevice.h"
#include "pickups/Powerups.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

namespace {
constexpr eng::Color BLACK{0.f, 0.f, 0.f, 1.f};
constexpr eng::Color WHITE{1.f, 1.f, 1.f, 1.f};

// Gives null when there is no core scene object, so callers have to test the result before using
// the widget.
template <typename T>
T* addToCore() {
    eng::GameObject* core = Hubward::sceneObjectInstance();
    return core ? core->addComponent<T>() : nullptr;
}

// Works on an empty handle too, and always leaves it empty, so the callers can run it without a
// check.
template <typename T>
void destroyWidget(eng::Handle<T>& handle) {
    if (T* widget = handle.get()) widget->destroy();
    handle.reset();
}
}  // namespace

void BackgroundModule::onDestroy() {
    destroyWidget(screenBorders);
    destroyWidget(backgroundSolid);
    destroyWidget(topScreenBorder);
    AbstractModule::onDestroy();
}

void BackgroundModule::handleEvent(const PEventPtr& e) {
    bool doublePoints = CollectableDoublePoints::isActive();
    switch (e->m_event) {
        case PEvent::EnterMenu:
            showBackground(0.f);
            break;
        case PEvent::EnterGame:
        case PEvent::ExitTutorial:
            // Cleared at the start of a round as well as at its end, so restoreBorders cannot
            // bring back magenta from an earlier one.
            frenzyRunning = false;
            showBackground(0.5f);
            hideScreenBorders();
            break;
        case PEvent::ExitGame:
            frenzyRunning = false;
            break;
        case PEvent::ScreenSwitched:
            payloadAs<IntPEventObject>(e);
            break;
        case PEvent::StartGame:
        case PEvent::StartTutorial:
            hideBackground(0.1f);
            flash();
            break;
        case PEvent::GameOver:
            // The hide has to come first: showBackground does nothing while a background is held,
            // and hiding empties the handle so that a new one can fade in.
            hideScreenBorders();
            hideBackground(0.f);
            showBackground(0.1f);
            break;
        case PEvent::Pause:
            hideScreenBorders();
            hideBackground(0.f);
            showBackground(0.25f);
            break;
        case PEvent::Resume:
            hideBackground(0.25f);
            restoreBorders();
            break;
        case PEvent::EnterFrenzy:
            frenzyRunning = true;
            // While double score runs its cyan borders stay; the flag set above lets
            // DoublePointsEnded switch to magenta later.
            if (!doublePoints) showScreenBorders(FRENZY_COLOR, true);
            flash();
            break;
        case PEvent::ExitFrenzy:
            frenzyRunning = false;
            if (!doublePoints) hideScreenBorders();
            flash();
            break;
        case PEvent::TimerSleepStarted:
            // The freeze overlay takes the screen.
            if (frenzyRunning || doublePoints) hideScreenBorders();
            break;
        case PEvent::TimerSleepEnded:
            restoreBorders();
            break;
        case PEvent::PreScreenShotEffects:
            flash();
            break;
        case PEvent::DoublePointsStarted:
            flash();
            showScreenBorders(DOUBLE_POINTS_COLOR, true);
            break;
        case PEvent::DoublePointsEnded:
            flash();
            hideScreenBorders();
            // A frenzy that outlasts double score gets its own colour back; without one the
            // borders stay off.
            if (frenzyRunning) showScreenBorders(FRENZY_COLOR, true);
            break;
        default:
            break;
    }
}

void BackgroundModule::showBackground(float duration) {
    // Keeps a single background. Coming from the menu into a round, the one already shown stays
    // and the new duration is ignored.
    if (backgroundSolid.get()) return;
    Q2DBackground* background = addToCore<Q2DBackground>();
    if (!background) return;
    background->setSpriteFrame(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackgroundSolid));
    background->setColor(BLACK);
    background->fadeIn(ALPHA_SOLID_INGAME, duration);
    background->setRotation(SPIN_DEGREES_PER_FRAME);
    backgroundSolid = background;
}

void BackgroundModule::hideBackground(float duration) {
    // The handle is emptied at once although the widget may still be fading, so a new background
    // can be shown during the fade.
    if (Q2DBackground* background = backgroundSolid.get()) background->fadeOutAndDestroy(duration);
    backgroundSolid.reset();
}

void BackgroundModule::flash() {
    // It destroys itself when the flash is over.
    if (Q2DBackground* white = addToCore<Q2DBackground>()) white->flash(WHITE);
}

void BackgroundModule::showScreenBorders(eng::Color color, bool animate) {
    // No borders on low-end devices.
    if (TheDevice::performanceTier <= 1) return;
    // The old borders go before the new ones are stored, since overwriting the handle would leave
    // the earlier widget with nothing here to remove it.
    hideScreenBorders();
    Q2DScreenBorders* borders = addToCore<Q2DScreenBorders>();
    if (!borders) return;
    borders->setColor(color);
    borders->setAnimate(animate);
    screenBorders = borders;
}

void BackgroundModule::hideScreenBorders() { destroyWidget(screenBorders); }

void BackgroundModule::restoreBorders() {
    if (CollectableDoublePoints::isActive())
        showScreenBorders(DOUBLE_POINTS_COLOR, true);
    else if (frenzyRunning)
        showScreenBorders(FRENZY_COLOR, true);
    else
        hideScreenBorders();
}

// Replaces any earlier top border. Unlike showScreenBorders, it does not look at the device's
// performance tier.
void BackgroundModule::showTopScreenBorder(eng::Color color) {
    destroyWidget(topScreenBorder);
    Q2DTopScreenBorder* border = addToCore<Q2DTopScreenBorder>();
    if (!border) return;
    border->setColor(color);
    topScreenBorder = border;
}

void BackgroundModule::hideTopScreenBorder() { destroyWidget(topScreenBorder); }

}  // namespace ruckmill
