/*
 * Builds a two-sprite entity through createEntity instead of the base setEntity, and replaces the
 * base touch handling completely. Touches become disc events on Hubward, and a release inside also
 * asks for a state change. Feedback is measured from lastSetScale, so a disc resting at 0.8 grows
 * to 0.88 when pressed.
 */
#include "ui/q2d/Q2DDiscButton.h"

#include "core/Hubward.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

// Needs awake to have run. buttonSpriteId stays -1, so base methods that work on the button's own
// sprite find none here.
void Q2DDiscButton::createEntity(eng::Vector3 p) {
    if (!enginesLive()) return;
    removeEntityAndSprite();
    int id = m_entityEngine->addEntity();
    if (id < 0) return;
    m_entityEngine->initEntityLogic(id, this);
    Q2DSpriteFrame background = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::DiscBackground);
    discBackgroundSpriteId = m_entityEngine->createEntitySprite(id, spriteEngine, {0, 50, 0}, background);
    if (discBackgroundSpriteId >= 0) spriteEngine->setSpriteOrder(discBackgroundSpriteId, 1, false);
    discOrnamentSpriteId = m_entityEngine->createEntitySprite(id, spriteEngine, {},
                                                              Q2DSpriteFrames::getFrame(Q2DSpriteFrames::DiscOrnament));
    if (discOrnamentSpriteId >= 0) spriteEngine->setSpriteOrder(discOrnamentSpriteId, 3, false);
    m_entityEngine->setEntityVisualScale(id, 0.f);
    m_entityEngine->setEntityPhysicalScale(id, 0.75f);
    m_entityEngine->setEntityTouchCircle(id, static_cast<float>(background.width) / 2.f, true);
    // Goes through the setter so that the position field and the entity agree.
    setPosition(p);
}

void Q2DDiscButton::post(PEvent e) { Hubward::dispatchEvent(std::make_shared<PEventObject>(e)); }

void Q2DDiscButton::handleTouch(TouchEventType type, bool started, int /*touchId*/) {
    if (isExiting) return;
    float rest = lastSetScale.x;
    // Takes precedence over the event type: a release during a drag is reported as outside and
    // never changes the state.
    if (disabledByDrag) {
        if (started) {
            post(PEvent::DiscButtonReleaseOutside);
            tweenScaleTo(rest, TweenStyle::out_elastic, 0.25f);
        }
        return;
    }
    switch (type) {
        case TouchEventType::press:
            tweenScaleTo(rest * 1.1f, TweenStyle::out_elastic, 0.25f);
            post(PEvent::DiscButtonPress);
            break;
        case TouchEventType::rollIn:
            if (!started) break;
            post(PEvent::DiscButtonPress);
            tweenScaleTo(rest * 1.1f, TweenStyle::out_elastic, 0.25f);
            break;
        case TouchEventType::release:
            if (!started) break;
            // Posted before the state change, so the event goes out ahead of whatever the new
            // state does. Without a Hubward instance only the event is sent.
            post(PEvent::DiscButtonRelease);
            if (Hubward* core = Hubward::instance()) core->changeStateTo(state);
            break;
        case TouchEventType::releaseOutside:
        case TouchEventType::rollOut:
            if (!started) break;
            post(PEvent::DiscButtonReleaseOutside);
            tweenScaleTo(rest, TweenStyle::out_elastic, 0.25f);
            break;
        default:
            break;
    }
}

void Q2DDiscButton::onDestroy() {
    // Tweens and disc sprites must go before the base call, which resets m_entityId to -1 and
    // removes the entity.
    stopAllRoutines();
    if (enginesLive()) {
        m_entityEngine->removeEntityTweens(m_entityId);
        if (discBackgroundSpriteId >= 0) spriteEngine->removeSprite(discBackgroundSpriteId);
        if (discOrnamentSpriteId >= 0) spriteEngine->removeSprite(discOrnamentSpriteId);
    }
    discBackgroundSpriteId = discOrnamentSpriteId = -1;
    Q2DButton::onDestroy();
}

}  // namespace ruckmill
