/*
 * Lays stretched copies of one border sprite along the edges of the camera's view and can pulse
 * their opacity. awake works out positions and lengths once, and the stored ids then serve
 * colouring, pulsing and removal. The sprites live in the shared sprite engine, so destroy has to
 * remove them before the object goes.
 */
#include "ui/q2d/Q2DScreenBorders.h"

#include <algorithm>

#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

using eng::Vector3;

namespace {
// Falls back to the main camera, and to zero without one, which would put the horizontal borders
// near the middle.
float orthoHalfHeight() {
    eng::Camera* cam = Hubward::uiCamera() ? Hubward::uiCamera() : eng::Camera::main();
    return cam ? cam->orthographicSize : 0.f;
}

int addBorder(SpriteEngine* se, Vector3 pos, int order, float angle, float length) {
    Q2DSpriteFrame f = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::ScreenBorder);
    int id = se->addSprite(pos, f);
    if (id < 0) return -1;
    se->setSpriteOrder(id, order, false);
    se->setSpriteRotation(id, {0, 0, angle});
    // Length runs along the sprite's own width, so the borders turned by 90 or 270 degrees stretch
    // vertically.
    se->setSpriteDimensions(id, length, static_cast<float>(f.height));
    return id;
}

// Takes the id by reference so the owner's field becomes -1 and can't be used again after removal.
void removeBorder(SpriteEngine* se, int& id) {
    if (se && se->isAlive(id)) {
        se->removeTweens(id);
        se->removeSprite(id);
    }
    id = -1;
}
}  // namespace

// With 1000 pixels, a factor of 1.5 gives 1700 and a factor of 0.5 gives 1200.
float borderLength(int screenPixels) {
    float pixels = static_cast<float>(screenPixels);
    return std::max(pixels, pixels * Hubward::screenInverseScaleFactor) + 200.f;
}

void Q2DScreenBorders::awake() {
    spriteEngine = Q2D::spriteEngine();
    // Switches pulsing off, so setAnimate has an effect only after awake.
    animate = false;
    if (!spriteEngine) return;
    float h = static_cast<float>(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::ScreenBorder).height);
    float O = orthoHalfHeight();
    float W = static_cast<float>(eng::Screen::width()), k = Hubward::screenInverseScaleFactor;
    float horizontal = borderLength(eng::Screen::width()), vertical = borderLength(eng::Screen::height());
    // Each centre is moved in by half the thickness to keep the border on screen. With O at 500
    // and h at 40 the bottom one sits at -480 and the top one at 481, which includes its extra
    // unit.
    borderSpriteId1 = addBorder(spriteEngine, {0, h / 2 - O, 0}, 0, 0, horizontal);
    borderSpriteId2 = addBorder(spriteEngine, {W * k / 2 - h / 2 + 1, 0, 0}, 1, 90, vertical);
    borderSpriteId3 = addBorder(spriteEngine, {0, O - h / 2 + 1, 0}, 2, 180, horizontal);
    borderSpriteId4 = addBorder(spriteEngine, {-W * k / 2 + h / 2, 0, 0}, 3, 270, vertical);
}

// animationTime holds the next due time. It is set from the current time, so a long frame delays
// the next pulse instead of causing several in a row.
void Q2DScreenBorders::update() {
    if (!animate || eng::Time::time() < animationTime) return;
    for (int id : {borderSpriteId1, borderSpriteId2, borderSpriteId3, borderSpriteId4}) pulse(id);
    animationTime = eng::Time::time() + ANIMATION_INTERVAL;
}

void Q2DScreenBorders::pulse(int id) {
    if (!spriteEngine || !spriteEngine->isAlive(id)) return;
    // Clears leftovers before queuing the new pair. Opacity goes from 0.2 to 0.5 and back within
    // 0.7 s, leaving about 0.3 s of rest before the next pulse.
    spriteEngine->removeTweens(id);
    // The later link decides: up to the bright value in 0.15 s, then down over 0.55 s.
    spriteEngine->addTweenToSprite(id, TweenProperty::alpha, TweenStyle::linear, animationMaxOpacity,
                                   animationMinOpacity, 0.55f, 0.15f);
    spriteEngine->addTweenToSprite(id, TweenProperty::alpha, TweenStyle::linear, animationMinOpacity,
                                   animationMaxOpacity, 0.15f, 0.f);
}

void Q2DScreenBorders::setColor(eng::Color color) {
    if (!spriteEngine) return;
    for (int id : {borderSpriteId1, borderSpriteId2, borderSpriteId3, borderSpriteId4})
        spriteEngine->setSpriteColor(id, color, true);
}

void Q2DScreenBorders::destroy() {
    if (isRemoved() || isMarkedForDestroy()) return;
    stopAllRoutines();
    for (int* id : {&borderSpriteId1, &borderSpriteId2, &borderSpriteId3, &borderSpriteId4})
        removeBorder(spriteEngine, *id);
    eng::GameObject::destroy(this);
}

void Q2DTopScreenBorder::awake() {
    spriteEngine = Q2D::spriteEngine();
    if (!spriteEngine) return;
    float h = static_cast<float>(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::ScreenBorder).height);
    borderSpriteId3 =
        addBorder(spriteEngine, {0, orthoHalfHeight() - h / 2 + 1, 0}, 2, 180, borderLength(eng::Screen::width()));
}

void Q2DTopScreenBorder::setColor(eng::Color color) {
    if (spriteEngine) spriteEngine->setSpriteColor(borderSpriteId3, color, true);
}

void Q2DTopScreenBorder::destroy() {
    if (isRemoved() || isMarkedForDestroy()) return;
    stopAllRoutines();
    removeBorder(spriteEngine, borderSpriteId3);
    eng::GameObject::destroy(this);
}

}  // namespace ruckmill
