/*
 * Shows one text above a scene object and keeps it in step with that object. trigger creates the
 * string, queues its tweens and starts the countdown, update moves it each frame, and endOfLife
 * takes text and object away. They meet in anchor_, where a negative value means there is nothing
 * to move or remove.
 */
#include "pickups/EffectTextClass.h"

#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

namespace {
constexpr float POP_TIME = 0.5f;
constexpr float END_SCALE = 0.6f;
}  // namespace

eng::Vector3 EffectTextClass::screenPosition() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {};
    eng::Vector3 world = transform().position() + positionFix + transform().rotation() * rotationFix;
    eng::Vector3 screen = cam->worldToScreenPoint(world);
    // Moves the origin from the screen's corner to its centre: on a 1920 by 1080 camera the point
    // (1200, 700) becomes (240, 160).
    return {screen.x - cam->pixelWidth() * 0.5f, screen.y - cam->pixelHeight() * 0.5f, 0.f};
}

void EffectTextClass::trigger(std::string_view message) {
    FontEngine* font = Q2D::fontEngine();
    if (!font || !font->m_spriteEngine || !eng::Camera::main()) {
        eng::Log::warning("'", gameObject().name(), "': no font or no main camera for the text '", message, "'");
        return;
    }
    removeText();
    anchor_ = font->createString(message, screenPosition(), fontSize, FAlign::CENTER, FAlign::CENTER);
    if (anchor_ < 0) return;
    font->setStringColor(anchor_, stringColor);
    SpriteEngine& sprites = *font->m_spriteEngine;
    sprites.addTweenToSprite(anchor_, TweenProperty::scale, TweenStyle::out_bounce, {0, 0, 0}, {1, 1, 1}, POP_TIME,
                             0.f);
    // The shrink and the fade fill what the pop leaves: a lifetime of 5 gives 4.5 seconds starting
    // at 0.5, so lifetime has to be longer than POP_TIME.
    float fade = lifetime - POP_TIME;
    sprites.addTweenToSprite(anchor_, TweenProperty::scale, TweenStyle::linear, {1, 1, 1},
                             {END_SCALE, END_SCALE, END_SCALE}, fade, POP_TIME);
    sprites.addTweenToSprite(anchor_, TweenProperty::alpha, TweenStyle::linear, {1, 1, 1}, {0, 0, 0}, fade, POP_TIME);
    // A second trigger restarts the countdown; the old one would otherwise destroy the object
    // while the new text is still showing.
    stopAllRoutines();
    startRoutine(endOfLife());
}

void EffectTextClass::update() {
    if (anchor_ < 0) return;
    FontEngine* font = Q2D::fontEngine();
    if (!font || !font->m_spriteEngine || !font->m_spriteEngine->isAlive(anchor_)) return;
    font->m_spriteEngine->setSpritePosition(anchor_, screenPosition(), false);
}

eng::Routine EffectTextClass::endOfLife() {
    co_await eng::WaitSeconds(lifetime);
    removeText();
    eng::GameObject::destroy(&gameObject());
}

void EffectTextClass::removeText() {
    if (anchor_ < 0) return;
    if (FontEngine* font = Q2D::fontEngine()) font->removeStringWithAnchor(anchor_);
    anchor_ = -1;
}

void EffectTextClass::onDestroy() { removeText(); }

}  // namespace ruckmill
