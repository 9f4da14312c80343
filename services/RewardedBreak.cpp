/*
 * Runs one timed card from its opening to a single reported end. open adds the component to the
 * core's object, awake takes the touches and the back key and builds the widgets, and update
 * counts down, then watches for a tap on the close area. That tap, the back key, a newer break and
 * early destruction all meet in finish, which the finished_ flag lets through once. Widgets are
 * held by handles, so the countdown goes on even where one could not be created.
 */
#include "services/RewardedBreak.h"

#include <cmath>
#include <string>

#include "core/Hubward.h"
#include "core/ads/VemoraAdManager.h"
#include "core/dialogs/AndroidBackButton.h"
#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "ui/q2d/Q2DBackground.h"
#include "ui/q2d/Q2DSprite.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q2d/Q2DString.h"
#include "ui/q3d/TouchManager3D.h"
#include "ui/touch/TouchManager2D.h"

namespace ruckmill {
namespace {

constexpr int CARD_ORDER = 1700;  // over the menu and the game service's screens
// Drawing order from the bottom: shade 1700, sunshine 1701, logo 1750, close button 1800. Keep the
// gaps when adding a layer.
constexpr int LOGO_ORDER = 1750;
constexpr int CLOSE_ORDER = 1800;
constexpr float CLOSE_INSET = 80.f;
constexpr float CLOSE_TOUCH_HALF = 70.f;
constexpr float CLOSE_SCALE = 1.2f;
constexpr float SUNSHINE_SPIN = 0.4f;  // degrees a frame
constexpr float LOGO_RISE = 60.f;
constexpr float LOGO_BOB = 18.f;
constexpr float LOGO_BOB_SPEED = 3.f;
constexpr float TITLE_DROP = 70.f;
constexpr float COUNTDOWN_RISE = 110.f;
constexpr float TITLE_SIZE = 0.7f;
constexpr float COUNTDOWN_SIZE = 0.5f;
const eng::Color SHADE_COLOR{0.3f, 0.12f, 0.42f, 1.f};
const eng::Color SUNSHINE_COLOR{1.f, 0.74f, 0.2f, 1.f};

float halfWidth() { return static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor; }
float halfHeight() { return static_cast<float>(eng::Screen::height()) * 0.5f * Hubward::screenInverseScaleFactor; }

}  // namespace

RewardedBreak* RewardedBreak::open(AdPlacement placement) {
    eng::GameObject* core = Hubward::sceneObjectInstance();
    if (!core) {
        eng::Log::warning("RewardedBreak: no core to draw on; the view failed");
        VemoraAdManager::reportViewEnded(placement, AdViewEnd::Failed);
        return nullptr;
    }
    // The older break ends first, so its touches are given back before the new card takes them.
    if (RewardedBreak* open = current()) open->finish(AdViewEnd::Skipped);
    auto* b = core->addComponent<RewardedBreak>();
    b->placement_ = placement;
    return b;
}

void RewardedBreak::awake() {
    current_ = this;
    // Taps are read here; the menu's touch tables stay empty until the card goes, so a tap on the card
    // cannot press the disc below, nor can the tap that opened it land twice.
    cover_.take(this, CARD_ORDER, true);
    TouchManager2D::touchAmount = 0;
    TouchManager3D::touchAmount = 0;
    // The callback holds a handle, not a bare pointer, so a press that comes after the component
    // has gone does nothing.
    AndroidBackButton::onPressCallback = [handle = eng::Handle<RewardedBreak>(this)] {
        if (RewardedBreak* b = handle.get()) b->back();
    };
    build();
}

void RewardedBreak::build() {
    // Without a sprite engine the artwork is left out, but the title, the countdown and the view
    // itself still run.
    if (SpriteEngine* sprites = Q2D::spriteEngine()) {
        auto* shade = gameObject().addComponent<Q2DBackground>();
        shade->setSpriteFrame(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackgroundSolid));
        shade->setColor(SHADE_COLOR);
        shade->fadeIn(1.f, 0.f);
        if (shade->spriteId >= 0) sprites->setSpriteOrder(shade->spriteId, CARD_ORDER, false);
        shade_ = shade;
        auto* sunshine = gameObject().addComponent<Q2DBackground>();
        sunshine->setSpriteFrame(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackgroundSunshine));
        sunshine->setColor(SUNSHINE_COLOR);
        sunshine->setRotation(SUNSHINE_SPIN);
        sunshine->fadeIn(0.8f, 0.3f);
        if (sunshine->spriteId >= 0) sprites->setSpriteOrder(sunshine->spriteId, CARD_ORDER + 1, false);
        background_ = sunshine;
        // Kept as the middle of the logo's bobbing; update works out each position from here, so
        // no drift builds up.
        logoHome_ = {0.f, LOGO_RISE, 0.f};
        if (Q2DSprite* logo =
                Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::MenuLogo), logoHome_, 0.f, LOGO_ORDER)) {
            logo->scaleIn();
            logo_ = logo;
        }
    }
    if (auto* t = Q2D::createString<Q2DString>(TITLE, {0.f, halfHeight() - TITLE_DROP, 0.f}, TITLE_SIZE, FAlign::CENTER,
                                               FAlign::CENTER, FontColor::Gold, -1.f)) {
        t->setOrder(CARD_ORDER);
        t->fadeIn(0.f);
        title_ = t;
    }
    showCountdown();
}

void RewardedBreak::showCountdown() {
    // Rounded up, so 4.2 seconds left reads 5 and 0.2 reads 1. A zero is never drawn, because at
    // zero closable() already picks the final text.
    const int whole = static_cast<int>(std::ceil(secondsLeft_));
    std::string text = closable() ? std::string(DONE_TEXT) : "REWARD IN " + std::to_string(whole);
    // Called each frame of the countdown, but the label is touched only when the text changes,
    // about once a second.
    if (text == countdownText_) return;
    countdownText_ = text;
    if (Q2DString* c = countdown_.get()) {
        c->setText(countdownText_);
        return;
    }
    if (auto* c =
            Q2D::createString<Q2DString>(countdownText_, {0.f, COUNTDOWN_RISE - halfHeight(), 0.f}, COUNTDOWN_SIZE,
                                         FAlign::CENTER, FAlign::CENTER, FontColor::Silver, -1.f)) {
        c->setOrder(CARD_ORDER);
        c->fadeIn(0.f);
        countdown_ = c;
    }
}

// The button is placed in scaled units from the screen's centre, while touches come in pixels from
// its corner, so the centre is converted back here. With both scale factors at 1 on a 1280 by 720
// screen it lies at (1200, 640), and the area is the 140 pixel square starting at (1130, 570). It
// must use the same inset as the sprite made in update, or taps miss the button.
eng::Rect RewardedBreak::closeArea() {
    float scale = Hubward::screenScaleFactor;
    float cx = static_cast<float>(eng::Screen::width()) * 0.5f + (halfWidth() - CLOSE_INSET) * scale;
    float cy = static_cast<float>(eng::Screen::height()) * 0.5f + (halfHeight() - CLOSE_INSET) * scale;
    float half = CLOSE_TOUCH_HALF * scale;
    return {cx - half, cy - half, 2.f * half, 2.f * half};
}

void RewardedBreak::update() {
    if (finished_) return;
    const float dt = eng::Time::deltaTime();
    shownFor_ += dt;
    // Driven by the time shown, not the time left, so the logo keeps bobbing after the countdown.
    // It swings 18 units around a height of 60, from 42 to 78, about once in two seconds.
    if (Q2DSprite* logo = logo_.get())
        logo->setPosition({logoHome_.x, logoHome_.y + LOGO_BOB * std::sin(shownFor_ * LOGO_BOB_SPEED), 0.f});
    if (!closable()) {
        secondsLeft_ -= dt;
        // True in just one frame, the one that crosses zero, so the close button is created once.
        if (closable()) {
            secondsLeft_ = 0.f;
            if (Q2DSprite* b =
                    Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::CloseButton),
                                      {halfWidth() - CLOSE_INSET, halfHeight() - CLOSE_INSET, 0.f}, 0.f, CLOSE_ORDER)) {
                b->setFullScale({CLOSE_SCALE, CLOSE_SCALE, CLOSE_SCALE});
                b->tweenIn();
                closeButton_ = b;
            }
        }
        showCountdown();
        // Taps are not looked at during the countdown, nor in the frame that ends it; the first
        // one that can close the card comes a frame later.
        return;
    }
    eng::Rect area = closeArea();
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
        const eng::Touch& t = eng::Input::getTouch(i);
        // Counts on release, not on press. Returning at once matters, as close() ends the break
        // and the loop must not go on to another touch.
        if (t.phase == eng::TouchPhase::Ended && area.contains(t.position)) return close();
    }
}

void RewardedBreak::close() {
    if (closable()) finish(AdViewEnd::Completed);
}

// Unlike close(), this ends the break at any moment; only the result depends on the countdown.
void RewardedBreak::back() { finish(closable() ? AdViewEnd::Completed : AdViewEnd::Skipped); }

void RewardedBreak::finish(AdViewEnd end, bool removeSelf) {
    if (finished_) return;
    // Set before anything else, so a call that comes back in through the destruction or the report
    // below returns at once and the view is reported once.
    finished_ = true;
    clearWidgets();
    cover_.giveBack();
    // A newer break may already be the current one; it must not be forgotten when an older one
    // ends.
    if (current_.get() == this) current_.reset();
    // placement_ is still read after this, so the component has to outlive the call until finish
    // returns.
    if (removeSelf) eng::GameObject::destroy(this);
    // Last: the answer may open the lottery, which takes the touches and the back key itself.
    VemoraAdManager::reportViewEnded(placement_, end);
}

// A handle may be empty, as the close button's is when the countdown was cut short; safeDestroy
// then receives null. Resetting the handles lets this run again without harm.
void RewardedBreak::clearWidgets() {
    for (eng::Handle<Q2DString>* h : {&title_, &countdown_}) {
        Q2DString* s = h->get();
        Q2D::safeDestroy(s);
        h->reset();
    }
    for (eng::Handle<Q2DSprite>* h : {&logo_, &closeButton_}) {
        Q2DSprite* s = h->get();
        Q2D::safeDestroy(s);
        h->reset();
    }
    for (eng::Handle<Q2DBackground>* h : {&background_, &shade_}) {
        Q2DBackground* b = h->get();
        Q2D::safeDestroy(b);
        h->reset();
    }
}

// Passes false because destruction is already under way and must not be asked for again. After an
// ordinary end finished_ is set, so no second report is sent.
void RewardedBreak::onDestroy() {
    // Gone before its end (the core went, say): the view counts as skipped and the menu gets its touches back.
    if (!finished_) finish(AdViewEnd::Skipped, false);
}

}  // namespace ruckmill
