/*
 * Shows text as a string of the shared font engine and animates it through that engine's own
 * sprite engine, using one stringID for both. Text, position, size, alignment and font colour are
 * kept in fields, so a change of text can drop the built string and make another from them. Tweens
 * belong to the built string, so effects have to be started after the text is set. Longer effects
 * are routines that sleep between steps, and destroy stops them before it removes the string.
 */
#include "ui/q2d/Q2DString.h"

#include <algorithm>
#include <memory>

#include "core/Hubward.h"
#include "platform/app/FrameActivity.h"
#include "platform/app/Screen.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

using eng::Vector3;

void Q2DString::awake() {
    fontEngine = Q2D::fontEngine();
    // Taken from the font engine because a string's id is used with both engines. It stays null
    // without a font engine, and usable() tests that one first.
    spriteEngine = fontEngine ? fontEngine->m_spriteEngine.get() : nullptr;
}

void Q2DString::onDestroy() { removeEntity(); }

void Q2DString::createEntity(std::string_view t, Vector3 p, float s, FAlign xa, FAlign ya, FontColor c) {
    eng::FrameActivity::note();
    // The view may point at this widget's own text, as it does from renewEntity, so a separate
    // string is made before the old one is overwritten.
    text = std::string(t);
    position = p;
    size = s;
    xAlignment = xa;
    yAlignment = ya;
    fontColor = c;
    // Builds only while the engine found in awake is still the facade's. Otherwise the id is -1
    // and the fields still hold what was asked for.
    stringID = fontEngine && fontEngine == Q2D::fontEngine()
                   ? fontEngine->createString(text, position, size, xAlignment, yAlignment, fontColor)
                   : -1;
    // A rebuilt string doesn't know its layer, so a non-zero order is applied again here.
    if (order != 0 && usable()) spriteEngine->setSpriteOrder(stringID, order, true);
}

void Q2DString::renewEntity() {
    // Removal comes first: createEntity overwrites stringID, and the old string could no longer be
    // reached.
    removeEntity();
    createEntity(text, position, size, xAlignment, yAlignment, fontColor);
}

void Q2DString::removeEntity() {
    if (stringID == -1) return;
    if (usable()) {
        spriteEngine->removeTweens(stringID);
        fontEngine->removeStringWithAnchor(stringID);
    }
    // Forgotten even when the engine is gone or the string is dead. A second call, such as
    // onDestroy after destroy, then returns at once.
    stringID = -1;
}

void Q2DString::setText(std::string t) {
    eng::FrameActivity::note();
    text = std::move(t);
    renewEntity();
}

void Q2DString::setPosition(Vector3 p) {
    position = p;
    if (usable()) spriteEngine->setSpritePosition(stringID, p, false);
}

void Q2DString::setColor(eng::Color c) {
    color = c;
    if (usable()) fontEngine->setStringColor(stringID, c);
}

void Q2DString::setOrder(int o) {
    order = o;
    if (usable()) spriteEngine->setSpriteOrder(stringID, order, true);
}

void Q2DString::setTweenTimes(float inTime, float outTime) {
    tweenInTime = inTime;
    tweenOutTime = outTime;
}

// Counts 51 units for each byte of text, times size: "SCORE" at size 0.5 gives 127.5, cut to 127.
// Bytes are counted, not glyphs, so a multi-byte UTF-8 character counts more than once.
int Q2DString::getWidth() const { return static_cast<int>(size * static_cast<float>(text.size() * 51)); }
// Depends on size alone, so text of several lines reports the same height as one line.
int Q2DString::getHeight() const { return static_cast<int>(size * 58.f); }

void Q2DString::destroy() {
    if (isRemoved()) return;
    text.clear();
    // Routines stop before the string goes, or a roll or fade-through could call setText and build
    // a new one.
    stopAllRoutines();
    removeEntity();
    // Also without a string: a widget whose pool was full would otherwise stay on the core for good.
    eng::GameObject::destroy(this);
}

void Q2DString::tween(TweenProperty property, TweenStyle style, Vector3 from, Vector3 to, float duration, float delay) {
    // The check sits here so that effects which only add tweens can be called without a string and
    // do nothing.
    if (usable()) spriteEngine->addTweenToSprite(stringID, property, style, from, to, duration, delay);
}

void Q2DString::tweenIn() {
    if (!usable()) return;
    spriteEngine->removeTweens(stringID);
    tween(TweenProperty::child_and_local_scale, TweenStyle::linear, {}, {1, 1, 1}, 0.1f, 0.f);
}

void Q2DString::scaleIn() {
    if (!usable()) return;
    spriteEngine->removeTweens(stringID);
    tween(TweenProperty::child_and_local_scale, TweenStyle::out_elastic, {}, {1, 1, 1}, 1.f, 0.f);
}

void Q2DString::scaleOut() {
    if (!usable()) return;
    spriteEngine->removeTweens(stringID);
    tween(TweenProperty::child_and_local_scale, TweenStyle::in_out_cubic, {1, 1, 1}, {}, 0.25f, 0.f);
}

void Q2DString::fadeIn(float delay) {
    // Leaves running tweens in place, unlike tweenIn and scaleIn. Alpha travels in x.
    tween(TweenProperty::alpha, TweenStyle::linear, {}, {1, 0, 0}, tweenInTime, delay);
}

void Q2DString::fadeOut(float delay) {
    tween(TweenProperty::alpha, TweenStyle::linear, {1, 0, 0}, {}, tweenOutTime, delay);
}

void Q2DString::fadeOutAndRemove(float seconds) {
    stopRoutine("rollNumber");  // a running roll would rebuild the string at full alpha
    fadeOut(0.f);
    // The fade lasts tweenOutTime, 0.2 s by default, so a shorter `seconds` cuts it off. onDestroy
    // then removes the string.
    eng::GameObject::destroy(this, seconds);
}

void Q2DString::bounceOnceFast(float delay) {
    // The later link decides while both run: the shrink is added first so the grow leads.
    tween(TweenProperty::child_and_local_scale, TweenStyle::linear, {1.2f, 1.2f, 1.2f}, {1, 1, 1}, 0.075f,
          delay + 0.075f);
    tween(TweenProperty::child_and_local_scale, TweenStyle::linear, {1, 1, 1}, {1.2f, 1.2f, 1.2f}, 0.075f, delay);
}

void Q2DString::slamInScreen() {
    // Waits out the 0.15 s drop from scale 10. The drop is added last so that it leads until then.
    bounceOnceFast(0.15f);
    tween(TweenProperty::alpha, TweenStyle::linear, {}, {1, 0, 0}, 0.05f, 0.f);
    tween(TweenProperty::child_and_local_scale, TweenStyle::in_out_cubic, {10, 10, 10}, {1, 1, 1}, 0.15f, 0.f);
}

void Q2DString::slamInScreenSmall() {
    tween(TweenProperty::child_and_local_scale, TweenStyle::in_out_cubic, {1.5f, 1.5f, 1.5f}, {1, 1, 1}, 0.15f, 0.f);
}

void Q2DString::rollUpBounce(float delay) {
    tween(TweenProperty::child_and_local_scale, TweenStyle::in_out_quad, {2, 2, 2}, {1.1f, 1.1f, 1.1f}, 0.2f, delay);
}

void Q2DString::tweenPosition(TweenStyle style, Vector3 start, Vector3 end, float duration, float delay) {
    // The position field is not updated, so a later setText builds the string at the stored place
    // and not at `end`.
    tween(TweenProperty::position, style, start, end, duration, delay);
}

void Q2DString::slideWaitSlide(TweenStyle style, Vector3 waitPosition, Vector3 endPosition, float singleMoveDuration,
                               float waitTime) {
    if (!usable()) return;
    spriteEngine->removeTweens(stringID);
    // The later link decides while both run: the second leg is added first.
    tween(TweenProperty::position, style, waitPosition, endPosition, singleMoveDuration, singleMoveDuration + waitTime);
    // With a move of 0.3 s and a wait of 1 s, this leg ends at 0.3, the text rests until 1.3 and
    // the second leg ends at 1.6.
    tween(TweenProperty::position, style, position, waitPosition, singleMoveDuration, 0.f);
}

float Q2DString::screenWidthInUi() const {
    // Converts pixels to UI units: 1080 pixels at an inverse factor of 0.5 are 540 units.
    return static_cast<float>(eng::Screen::width()) * Hubward::screenInverseScaleFactor;
}

void Q2DString::tweenToScreen(float duration) {
    // Enters from x = +width, whatever the stored x is; y and z stay fixed, so the move is purely
    // sideways.
    tween(TweenProperty::position, TweenStyle::ease_out_back, {screenWidthInUi(), position.y, position.z}, position,
          duration, 0.f);
}

void Q2DString::tweenOutScreen(float duration) {
    tween(TweenProperty::position, TweenStyle::ease_out_back, position, {-screenWidthInUi(), position.y, position.z},
          duration, 0.f);
}

void Q2DString::bounceOnce(float delay) { startRoutine(bounceOnceRoutine(delay), "bounceOnce"); }

eng::Routine Q2DString::bounceOnceRoutine(float delay) {
    tween(TweenProperty::child_and_local_scale, TweenStyle::ease_out_back, {1, 1, 1}, {1.5f, 1.5f, 1.5f}, 0.2f, delay);
    // The growth ends 0.2 s after the delay, so the text holds at 1.5 for about 0.3 s before it
    // shrinks.
    co_await eng::WaitSeconds(delay + 0.5f);
    tween(TweenProperty::child_and_local_scale, TweenStyle::ease_in_back, {1.5f, 1.5f, 1.5f}, {1, 1, 1}, 0.2f, 0.01f);
}

void Q2DString::fadeThroughStrings(const std::vector<std::string>& strings) {
    if (strings.empty()) return;
    startRoutine(fadeThroughRoutine(strings), "fadeThroughStrings");
}

// Takes the list by value: the routine outlives the call that started it, and a reference to the
// caller's list could dangle after the first wait.
eng::Routine Q2DString::fadeThroughRoutine(std::vector<std::string> strings) {
    for (size_t i = 0; i < strings.size(); ++i) {
        fadeOut(i == 0 ? 0.f : 0.8f);
        co_await eng::WaitSeconds(tweenOutTime + 0.5f);
        // setText replaces the string and its tweens, so the fade in has to start after it.
        setText(strings[i]);
        fadeIn(0.f);
        co_await eng::WaitSeconds(tweenInTime);
    }
}

void Q2DString::tweenAnnouncementAndRemoval(Vector3 at, float showTextDuration) {
    startRoutine(announcementRoutine(at, showTextDuration), "announcement");
}

eng::Routine Q2DString::announcementRoutine(Vector3 at, float showTextDuration) {
    tween(TweenProperty::alpha, TweenStyle::linear, {}, {1, 0, 0}, 0.15f, 0.f);
    tween(TweenProperty::position, TweenStyle::out_quad, at + Vector3(0, -100, 0), at, 0.15f, 0.f);
    // Counted from the start of the entrance: with 2 s the text stands still for about 1.85 s.
    co_await eng::WaitSeconds(showTextDuration);
    // With a duration under 0.15 s the entrance would still be running and would compete with the
    // exit. The check is needed because this call bypasses tween().
    if (usable()) spriteEngine->removeTweens(stringID);
    tween(TweenProperty::alpha, TweenStyle::linear, {1, 0, 0}, {}, 0.075f, 0.f);
    tween(TweenProperty::position, TweenStyle::out_quad, at, at + Vector3(0, 80, 0), 0.1f, 0.f);
    // Covers the longer of the two exit tweens, the 0.1 s slide.
    co_await eng::WaitSeconds(0.1f);
    // Has to stay last, since destroy() stops this routine too.
    destroy();
}

void Q2DString::rollNumber(int64_t lowNumber, int64_t highNumber, int64_t iterativeAddition, std::string prefix,
                           bool bounce, PEvent pEvent) {
    // The sign of the step picks the direction: 0 to 100 with a step of -30 starts at 100 and
    // shows 70, 40, 10 and 0. The starting number itself is not shown.
    bool down = iterativeAddition < 0;
    int64_t from = down ? highNumber : lowNumber;
    int64_t to = down ? lowNumber : highNumber;
    if (iterativeAddition == 0) iterativeAddition = 1;
    // An empty or reversed range has nothing to count, but the event is still posted so that
    // whoever waits for it goes on.
    if (down ? to >= from : from >= to) {
        postRollEnd(pEvent);
        return;
    }
    // fadeOutAndRemove stops the roll by this name, so the two have to match.
    startRoutine(rollRoutine(from, to, iterativeAddition, std::move(prefix), bounce, pEvent), "rollNumber");
}

eng::Routine Q2DString::rollRoutine(int64_t from, int64_t to, int64_t step, std::string prefix, bool bounce,
                                    PEvent pEvent) {
    int64_t i = from;
    // Testing for inequality is enough because the last step lands exactly on the target: 0 to 10
    // by 4 shows 4, 8, 10. The step must not be 0, which rollNumber ensures.
    while (i != to) {
        // Clamped at the target without overshooting the integer range.
        i = step > 0 ? (to - i <= step ? to : i + step) : (to - i >= step ? to : i + step);
        setText(prefix + std::to_string(i));
        co_await eng::WaitSeconds(ROLL_STEP_SECONDS);
    }
    // Bounces only after the last setText, which would have dropped the tweens with the old
    // string.
    if (bounce) bounceOnceFast(0.f);
    postRollEnd(pEvent);
}

void Q2DString::postRollEnd(PEvent pEvent) {
    // A counter nobody waits on (the running score) would fill the bus with empty events.
    if (pEvent != PEvent::None) Hubward::dispatchEvent(std::make_shared<PEventObject>(pEvent));
}

}  // namespace ruckmill
