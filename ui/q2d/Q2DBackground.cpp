/*
 * Drives one large sprite as a screen backdrop: awake takes a slot in the shared sprite engine,
 * and the other methods work on that slot through its id. Fades and flashes are alpha tweens run
 * by the engine, while timed removal is a routine that ends in destroy. The engine must exist
 * before awake, since it is fetched just once.
 */
#include "ui/q2d/Q2DBackground.h"

#include "platform/app/Screen.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

using eng::Color;
using eng::Vector3;

void Q2DBackground::awake() {
    spriteEngine = Q2D::spriteEngine();
    if (!spriteEngine) return;
    spriteFrame = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackgroundSolid);
    spriteId = spriteEngine->addSprite(position, spriteFrame);
    if (spriteId < 0) return;
    spriteEngine->setSpriteOrder(spriteId, -10, false);
    // A square that covers the screen even while it spins.
    float side = 1.5f * static_cast<float>(eng::Screen::width()) * Hubward::screenInverseScaleFactor;
    // On a 1280 by 720 screen with factor 1 the side is 1920, longer than the diagonal of about
    // 1469, so no corner shows while turning.
    spriteEngine->setSpriteDimensions(spriteId, side, side);
}

void Q2DBackground::update() {
    // The step is per call and not scaled by time. Zero and negative values leave the sprite
    // still.
    if (rotation.z > 0.f && usable()) spriteEngine->rotateSprite(spriteId, {0, 0, rotation.z});
}

void Q2DBackground::setSpriteFrame(Q2DSpriteFrame frame) {
    spriteFrame = frame;
    if (usable()) spriteEngine->setSpriteFrame(spriteId, frame);
}

void Q2DBackground::setColor(Color color) {
    if (usable()) spriteEngine->setSpriteColor(spriteId, color, true);
}

void Q2DBackground::fadeIn(float alpha, float d) {
    if (!usable()) return;
    // Earlier tweens go first, or an unfinished fade would compete for the same alpha.
    spriteEngine->removeTweens(spriteId);
    spriteEngine->addTweenToSprite(spriteId, TweenProperty::alpha, TweenStyle::linear, Vector3{}, {alpha, 0, 0}, d,
                                   0.f);
}

void Q2DBackground::fadeOut(float d) {
    if (!usable()) return;
    // Starting from the current alpha avoids a jump when a fade-in is cut short.
    float a = spriteEngine->sprite(spriteId).color.a;
    spriteEngine->removeTweens(spriteId);
    spriteEngine->addTweenToSprite(spriteId, TweenProperty::alpha, TweenStyle::linear, {a, 0, 0}, Vector3{}, d, 0.f);
}

void Q2DBackground::fadeOutAndDestroy(float d) {
    fadeOut(d);
    // Started even if there is no sprite, so the component still removes itself after d seconds.
    startRoutine(destroyAfter(d), "destroyAfter");
}

void Q2DBackground::flash(Color color) {
    if (!usable()) return;
    spriteEngine->setSpriteOrder(spriteId, 3000, false);
    setColor(color);
    spriteEngine->removeTweens(spriteId);
    // The later link decides: up in the first 0.1 s, down in the next.
    spriteEngine->addTweenToSprite(spriteId, TweenProperty::alpha, TweenStyle::linear, {1, 0, 0}, Vector3{}, 0.1f,
                                   0.1f);
    spriteEngine->addTweenToSprite(spriteId, TweenProperty::alpha, TweenStyle::linear, Vector3{}, {1, 0, 0}, 0.1f, 0.f);
    // Waits for both halves of the flash, 0.1 + 0.1 seconds.
    startRoutine(destroyAfter(0.2f), "destroyAfter");
}

eng::Routine Q2DBackground::destroyAfter(float seconds) {
    co_await eng::WaitSeconds(seconds);
    destroy();
}

void Q2DBackground::destroy() {
    // A second call does nothing, so an explicit destroy and a timed one can both occur.
    if (isRemoved() || isMarkedForDestroy()) return;
    stopAllRoutines();
    if (usable()) {
        spriteEngine->removeTweens(spriteId);
        spriteEngine->removeSprite(spriteId);
    }
    // Forgets the id so that no later call reaches the removed sprite through it.
    spriteId = -1;
    eng::GameObject::destroy(this);
}

}  // namespace ruckmill
