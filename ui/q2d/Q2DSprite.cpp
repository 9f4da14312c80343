/*
 * Drives one sprite of the shared sprite engine through its integer id: createEntity asks the
 * engine for the sprite, later calls place, scale and tween it, and destroy gives it back. awake
 * has to run first, because createEntity stops early without an engine. Position and rotation are
 * also kept here, so the setters store them even when there is no sprite to move. Some effects
 * clear the running tweens before adding their own and others stack on them, which decides how
 * effects mix.
 */
#include "ui/q2d/Q2DSprite.h"

#include "platform/app/FrameActivity.h"

namespace ruckmill {

using eng::Vector3;

void Q2DSprite::awake() { spriteEngine = Q2D::spriteEngine(); }

void Q2DSprite::createEntity(Q2DSpriteFrame frame, Vector3 pos, float rot, int spriteOrder) {
    eng::FrameActivity::note();
    spriteFrame = frame;
    if (!spriteEngine) return;
    // A negative id means no sprite was added. Position and rotation are stored by the setters at
    // the end, so they keep their earlier values after an early return.
    spriteID = spriteEngine->addSprite(Vector3{}, frame);
    if (spriteID < 0) return;
    spriteEngine->setSpriteOrder(spriteID, spriteOrder, false);
    setPosition(pos);
    setRotation(rot);
}

void Q2DSprite::setPosition(Vector3 p) {
    position = p;
    if (usable()) spriteEngine->setSpritePosition(spriteID, p, false);
}

void Q2DSprite::setRotation(float r) {
    // Only z changes; x and y go to the engine as they were.
    rotation.z = r;
    if (usable()) spriteEngine->setSpriteRotation(spriteID, {rotation.x, rotation.y, r});
}

void Q2DSprite::scaleIn() {
    if (!usable()) return;
    spriteEngine->removeTweens(spriteID);
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::scale, TweenStyle::out_elastic, Vector3{}, fullScale, 1.f,
                                   0.f);
}

void Q2DSprite::scaleOut() {
    if (!usable()) return;
    spriteEngine->removeTweens(spriteID);
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::scale, TweenStyle::in_out_cubic, fullScale, Vector3{},
                                   0.25f, 0.f);
}

void Q2DSprite::tweenIn() {
    if (!usable()) return;
    spriteEngine->removeTweens(spriteID);
    // The target is the scale read from the engine at the call, not fullScale as in scaleIn.
    float s = spriteEngine->sprite(spriteID).scale;
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::scale, TweenStyle::linear, Vector3{}, {s, s, s}, 0.1f, 0.f);
}

void Q2DSprite::fadeIn(float alpha, float duration, float delay) {
    if (!usable()) return;
    spriteEngine->removeTweens(spriteID);
    // Alpha tweens carry their value in x; y and z stay 0.
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::alpha, TweenStyle::linear, Vector3{}, {alpha, 0, 0},
                                   duration, delay);
}

void Q2DSprite::fadeOut() {
    if (!usable()) return;
    // Starts from the present alpha, so a sprite at 0.6 fades from 0.6 and doesn't jump to 1
    // first.
    float a = spriteEngine->sprite(spriteID).color.a;
    spriteEngine->removeTweens(spriteID);
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::alpha, TweenStyle::linear, {a, 0, 0}, Vector3{}, 0.25f,
                                   0.f);
}

void Q2DSprite::bounceOnceFast(float delay) {
    if (!usable()) return;
    Vector3 big = fullScale * 1.2f;
    // The later link decides: the second grows first, then the first shrinks back.
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::child_and_local_scale, TweenStyle::linear, big, fullScale,
                                   0.075f, delay + 0.075f);
    // With a delay of 0.15 the growth runs from 0.15 to 0.225 s and the shrink from 0.225 to 0.3
    // s.
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::child_and_local_scale, TweenStyle::linear, fullScale, big,
                                   0.075f, delay);
}

void Q2DSprite::slamInScreen() {
    if (!usable()) return;
    // Added first and delayed by 0.15 s, so the drop from scale 10 below leads until it lands and
    // the bounce follows.
    bounceOnceFast(0.15f);
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::alpha, TweenStyle::linear, Vector3{}, {1, 0, 0}, 0.05f,
                                   0.f);
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::child_and_local_scale, TweenStyle::in_out_cubic,
                                   {10, 10, 10}, fullScale, 0.15f, 0.f);
}

void Q2DSprite::tweenInPosition() {
    if (!usable()) return;
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::position, TweenStyle::out_bounce, Vector3{}, position, 0.2f,
                                   0.f);
}

void Q2DSprite::tweenOutPosition() {
    if (!usable()) return;
    spriteEngine->addTweenToSprite(spriteID, TweenProperty::position, TweenStyle::out_bounce, position, Vector3{}, 0.1f,
                                   0.f);
}

void Q2DSprite::destroy() {
    if (isRemoved()) return;
    stopAllRoutines();
    if (usable()) {
        spriteEngine->removeTweens(spriteID);
        spriteEngine->removeSprite(spriteID);
    }
    // The id is forgotten once the sprite is given back, so it can't be used for a later one.
    spriteID = -1;
    eng::GameObject::destroy(this);
}

void Q2DSprite::setScale(float s) {
    if (usable()) spriteEngine->setSpriteScale(spriteID, s);
}

void Q2DSprite::setDimensions(int width, int height) {
    if (usable()) spriteEngine->setSpriteDimensions(spriteID, static_cast<float>(width), static_cast<float>(height));
}

float Q2DSprite::getRawWidth() const {
    // Width times current scale: 50 at scale 1.5 gives 75. Without a sprite it is 0.
    return usable() ? spriteEngine->sprite(spriteID).width * spriteEngine->sprite(spriteID).scale : 0.f;
}

float Q2DSprite::getRawHeight() const {
    return usable() ? spriteEngine->sprite(spriteID).height * spriteEngine->sprite(spriteID).scale : 0.f;
}

// Truncates, so 75.9 becomes 75.
int Q2DSprite::getWidth() const { return static_cast<int>(getRawWidth()); }
int Q2DSprite::getHeight() const { return static_cast<int>(getRawHeight()); }

}  // namespace ruckmill
