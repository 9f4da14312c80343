/*
 * Runs a button as one entity in the shared entity engine, with its picture held by the sprite
 * engine. awake caches both engines, setEntity builds the entity at visual scale zero, and
 * setScale or one of the tweenIn methods then brings it into view. Touches enter through
 * handleTouch, which turns them into scale tweens and, for a completed tap, into onButtonRelease
 * followed by a cooldown. Methods that touch the entity check hasEntity first, so before setEntity
 * or after an engine reset they change at most the button's own fields. destroy shrinks the button
 * before the object goes, and onDestroy gives back entity and sprite.
 */
#include "ui/q2d/Q2DButton.h"

#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

using eng::Vector3;

void Q2DButton::awake() {
    isCoolingDown = false;
    m_entityEngine = Q2D::entityEngine();
    spriteEngine = Q2D::spriteEngine();
}

void Q2DButton::onDestroy() { removeEntityAndSprite(); }

void Q2DButton::removeEntityAndSprite() {
    if (enginesLive()) {
        if (buttonSpriteId >= 0) spriteEngine->removeSprite(buttonSpriteId);
        if (m_entityId >= 0) m_entityEngine->removeEntity(m_entityId);
    }
    // The ids are cleared even when the engines are gone, so a stale id can't be used on a
    // different engine later.
    buttonSpriteId = -1;
    m_entityId = -1;
}

// Compares the cached pointers with the current ones, so a replaced engine counts as dead even
// though the old pointer is not null. The null test keeps two missing entity engines from passing
// as a match.
bool Q2DButton::enginesLive() const {
    return m_entityEngine && m_entityEngine == Q2D::entityEngine() && spriteEngine == Q2D::spriteEngine();
}

bool Q2DButton::hasEntity() const { return enginesLive() && m_entityEngine->isAlive(m_entityId); }

// Remembers the frame before the engine check, since pulseRoutine draws with it later. The touch
// circle's radius is half the frame width: a frame 128 wide gives 64.
void Q2DButton::setEntity(Q2DSpriteFrame f) {
    frame = f;
    if (!enginesLive()) return;
    removeEntityAndSprite();  // built again: never two entities for one button
    int id = m_entityEngine->addEntity();
    if (id < 0) return;
    // m_entityId is not assigned in this method; later hasEntity checks depend on it arriving
    // through setEntityId once the button is registered here.
    m_entityEngine->initEntityLogic(id, this);
    buttonSpriteId = m_entityEngine->createEntitySprite(id, spriteEngine, {}, f);
    if (buttonSpriteId >= 0) spriteEngine->setSpriteOrder(buttonSpriteId, BUTTON_SPRITE_ORDER, false);
    // Visual and physical scale are separate: the button starts out invisible while its touch
    // shape already has scale 1.
    m_entityEngine->setEntityVisualScale(id, 0.f);
    m_entityEngine->setEntityPhysicalScale(id, 1.f);
    m_entityEngine->setEntityTouchCircle(id, static_cast<float>(f.width) / 2.f, true);
    m_entityEngine->setEntityPosition(id, position);
}

// Takes height before width, the reverse of switchSprite and setSpriteDimensions, so check the
// argument order at each call.
void Q2DButton::setEntity(Q2DSpriteFrame f, int height, int width) {
    Q2DButton::setEntity(f);  // this button's own build, whatever a subclass adds to the plain one
    if (!hasEntity()) return;
    if (buttonSpriteId >= 0)
        spriteEngine->setSpriteDimensions(buttonSpriteId, static_cast<float>(width), static_cast<float>(height));
    // Replaces the scale of 1 from the plain build, so a button earlier set to 1.2 gets its touch
    // scale of 1.2 back after a rebuild.
    m_entityEngine->setEntityPhysicalScale(m_entityId, lastSetScale.x);
}

// Swaps the picture but keeps the entity, and with it the position and touch shape. The frame
// field is left alone, so pulses still show the frame given to setEntity.
void Q2DButton::switchSprite(int frameId, int width, int height) {
    if (!hasEntity()) return;
    if (buttonSpriteId >= 0) spriteEngine->removeSprite(buttonSpriteId);
    buttonSpriteId =
        m_entityEngine->createEntitySprite(m_entityId, spriteEngine, {}, Q2DSpriteFrames::getFrame(frameId));
    if (buttonSpriteId < 0) return;
    spriteEngine->setSpriteDimensions(buttonSpriteId, static_cast<float>(width), static_cast<float>(height));
    spriteEngine->setSpriteOrder(buttonSpriteId, BUTTON_SPRITE_ORDER, false);
}

// Stored even without an entity, because setEntity places the new entity from this field.
void Q2DButton::setPosition(Vector3 p) {
    position = p;
    if (hasEntity()) m_entityEngine->setEntityPosition(m_entityId, p);
}

void Q2DButton::setRotation(Vector3 r) {
    if (hasEntity()) m_entityEngine->setEntityRotation(m_entityId, r);
}

// Only x reaches the engine, so scaling is uniform. The value is recorded before the check because
// Bounce and a later sized setEntity start from lastSetScale.
void Q2DButton::setScale(Vector3 s) {
    traplightScale = s;
    lastSetScale = s;
    if (!hasEntity()) return;
    m_entityEngine->setEntityVisualScale(m_entityId, s.x);
    m_entityEngine->setEntityPhysicalScale(m_entityId, s.x);
}

void Q2DButton::setColor(eng::Color c) {
    if (hasEntity()) m_entityEngine->setEntityColor(m_entityId, c, true);
}

// Puts a rectangle in place of the touch circle. Only the width is multiplied: a scaled width of
// 200 with m at 1.5 gives 300.
void Q2DButton::setWideTouchArea(float m) {
    if (!hasEntity() || !spriteEngine || !spriteEngine->isAlive(buttonSpriteId)) return;
    const Sprite& s = spriteEngine->sprite(buttonSpriteId);
    m_entityEngine->setEntityTouchRect(m_entityId, {static_cast<float>(s.getScaledWidth()) * m, s.height}, true);
}

void Q2DButton::setTouchMultiplier(float m) { setTouchMultiplier(m, m); }

void Q2DButton::setTouchMultiplier(float mx, float my) {
    if (!hasEntity() || !spriteEngine || !spriteEngine->isAlive(buttonSpriteId)) return;
    const Sprite& s = spriteEngine->sprite(buttonSpriteId);
    m_entityEngine->setEntityTouchRect(
        m_entityId, {static_cast<float>(s.getScaledWidth()) * mx, static_cast<float>(s.getScaledHeight()) * my}, true);
}

void Q2DButton::setTouchRectangleSize(eng::Vector2 size) {
    if (hasEntity()) m_entityEngine->setEntityTouchRect(m_entityId, size, true);
}

// Enabling writes 0.5 to each colour channel rather than restoring an earlier colour, so call
// setColor afterwards if another tint is wanted.
void Q2DButton::setDisabled(bool disabled) {
    isDisabled = disabled;
    float grey = disabled ? 0.3f : 0.5f;
    setColor(eng::Color{grey, grey, grey, 1.f});
}

eng::RoutineHandle Q2DButton::activateCooldown() { return startRoutine(cooldownRoutine(cooldownTime), "cooldown"); }

// The flag stays up for the whole wait, and handleTouch ignores touches during that time.
eng::Routine Q2DButton::cooldownRoutine(float seconds) {
    isCoolingDown = true;
    co_await eng::WaitSeconds(seconds);
    isCoolingDown = false;
}

// The flag keeps a second call from starting another shrink during the wait. An inactive object
// skips the animation and is destroyed at once.
void Q2DButton::destroy() {
    if (isRemoved() || destroyRequested_) return;
    destroyRequested_ = true;
    if (gameObject().activeInHierarchy()) {
        startRoutine(destroyRoutine(), "destroy");
        return;
    }
    eng::GameObject::destroy(this);
}

eng::Routine Q2DButton::destroyRoutine() {
    tweenOut();
    // Matches the 0.1 s of tweenOut; a longer tween there needs a longer wait here or it is cut
    // off.
    co_await eng::WaitSeconds(0.1f);
    eng::GameObject::destroy(this);
}

void Q2DButton::handleTouch(TouchEventType type, bool started, int /*touchId*/) {
    if (isExiting || isCoolingDown || isDisabled || disabledByDrag) return;
    switch (type) {
        case TouchEventType::press:
            tweenScaleTo(1.1f, TweenStyle::out_elastic, 0.25f);
            break;
        case TouchEventType::rollIn:
            if (started) tweenScaleTo(1.1f, TweenStyle::out_elastic, 0.25f);
            break;
        case TouchEventType::releaseOutside:
        case TouchEventType::rollOut:
            if (started) scaleBack();
            break;
        case TouchEventType::release:
            if (!started) break;
            // Runs before the cooldown starts, so a setCooldownTime call made inside it already
            // applies to this tap. Scaling back is left to the override.
            onButtonRelease();
            activateCooldown();
            break;
        default:
            break;  // move, and anything unknown
    }
}

void Q2DButton::tweenScaleTo(float target, TweenStyle style, float duration) {
    if (!hasEntity()) return;
    Vector3 now = entityScale();
    m_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, style, now, {target, target, target}, duration,
                                   0.f);
}

Vector3 Q2DButton::entityScale() const {
    if (!hasEntity()) return {};
    const FEntity& e = m_entityEngine->entity(m_entityId);
    float s = e.hasVisualData ? e.visualData.scale : 0.f;
    return {s, s, s};
}

// Leaves lastSetScale as it was, whereas the two bounce variants reset it to 1.
void Q2DButton::tweenIn() {
    if (!hasEntity()) return;
    m_entityEngine->removeEntityTweens(m_entityId);
    m_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::linear, {}, {1, 1, 1}, 0.1f, 0.f);
}

void Q2DButton::tweenInBounce() {
    lastSetScale = {1, 1, 1};
    if (!hasEntity()) return;
    m_entityEngine->removeEntityTweens(m_entityId);
    m_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::out_quad, {}, {1, 1, 1}, 0.25f, 0.f);
}

void Q2DButton::tweenInBounceV2() {
    lastSetScale = {1, 1, 1};
    if (!hasEntity()) return;
    m_entityEngine->removeEntityTweens(m_entityId);
    m_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::out_elastic, {}, {1, 1, 1}, 0.45f,
                                   0.f);
}

// isExiting is set before the entity check and no method of this class clears it, so touches are
// ignored from here on.
void Q2DButton::tweenOut() {
    isExiting = true;
    if (!hasEntity()) return;
    Vector3 now = entityScale();
    m_entityEngine->removeEntityTweens(m_entityId);
    m_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::linear, now, {}, 0.1f, 0.f);
}

// Settles at scale 1 instead of zero: the button stays in view but no longer reacts to touch.
void Q2DButton::tweenOutBounce() {
    isExiting = true;
    lastSetScale = {1, 1, 1};
    if (!hasEntity()) return;
    Vector3 now = entityScale();
    m_entityEngine->removeEntityTweens(m_entityId);
    m_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::in_out_cubic, now, {1, 1, 1}, 0.25f,
                                   0.f);
}

void Q2DButton::Bounce() { startRoutine(bounceRoutine(), "bounce"); }

// Swells to one and a half times the resting scale and returns once the first tween's 0.35 s are
// over; a resting scale of 1.2 goes to 1.8 and back.
eng::Routine Q2DButton::bounceRoutine() {
    tweenScaleTo(lastSetScale.x * 1.5f, TweenStyle::out_bounce, 0.35f);
    co_await eng::WaitSeconds(0.35f);
    tweenScaleTo(lastSetScale.x, TweenStyle::linear, 0.1f);
}

// Starts all routines at once with growing waits: three pulses 0.2 s apart wait 0, 0.2 and 0.4 s.
// A count of zero or less does nothing.
void Q2DButton::pulseOut(int pulseCount, float delayBetweenPulses) {
    for (int i = 0; i < pulseCount; ++i)
        startRoutine(pulseRoutine(static_cast<float>(i) * delayBetweenPulses), "pulse");
}

eng::Routine Q2DButton::pulseRoutine(float wait) {
    co_await eng::WaitSeconds(wait);
    // Checked after the wait, because the engines may have been replaced in the meantime.
    if (!enginesLive()) co_return;
    // A free sprite at the button's position, not tied to the entity, so the button itself doesn't
    // change while the copy doubles in size and fades.
    int id = spriteEngine->addSprite(position, frame);
    if (id < 0) co_return;
    spriteEngine->setSpriteOrder(id, BUTTON_SPRITE_ORDER, false);
    spriteEngine->addTweenToSprite(id, TweenProperty::scale, TweenStyle::out_quad, {1, 1, 1}, {2, 2, 2}, 0.25f, 0.f,
                                   true);
    spriteEngine->addTweenToSprite(id, TweenProperty::alpha, TweenStyle::linear, {1, 0, 0}, {}, 0.25f, 0.f);
}

}  // namespace ruckmill
