// The tappable control of the 2D screen UI: one atlas sprite on one entity of the shared entity engine,
// with the press feedback, cooldown, disabled and exiting states and the appear and disappear tweens.
// Subclasses decide what a completed tap does.
#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "ui/entity/IEntityLogic.h"
#include "ui/q2d/Q2D.h"
#include "ui/sprite/Q2DSpriteFrame.h"

namespace ruckmill {

class Q2DButton : public eng::Component, public IEntityLogic, public Q2DEntity {
public:
    static constexpr int BUTTON_SPRITE_ORDER = 1002;

    int entityId() const override { return m_entityId; }
    void setEntityId(int id) override { m_entityId = id; }
    FEntityEngine* entityEngine() const override { return m_entityEngine; }
    void setEntityEngine(FEntityEngine* engine) override { m_entityEngine = engine; }

    void awake() override;
    void onDestroy() override;

    virtual void setPosition(eng::Vector3 p);
    virtual void setEntity(Q2DSpriteFrame frame, int height, int width);
    virtual void setEntity(Q2DSpriteFrame frame);
    virtual void switchSprite(int frameId, int width, int height);
    virtual void setRotation(eng::Vector3 r);
    virtual void setScale(eng::Vector3 s);
    virtual void setColor(eng::Color c);
    virtual void setWideTouchArea(float widthMultiplier);
    virtual void setTouchMultiplier(float multiplier);
    virtual void setTouchMultiplier(float multiplierX, float multiplierY);
    virtual void setTouchRectangleSize(eng::Vector2 size);
    virtual void setCooldownTime(float seconds) { cooldownTime = seconds; }
    virtual void setDisabled(bool disabled);
    virtual eng::RoutineHandle activateCooldown();
    void destroy() override;
    void handleTouch(TouchEventType type, bool started, int touchId) override;
    virtual void tweenIn();
    virtual void tweenOut();
    virtual void tweenInBounce();
    virtual void tweenInBounceV2();
    virtual void tweenOutBounce();
    virtual eng::Vector3 entityScale() const;
    virtual void pulseOut(int pulseCount, float delayBetweenPulses);
    virtual void Bounce();
    virtual void onButtonRelease() = 0;

    void onDragStart() { disabledByDrag = true; }
    void onDragEnd(int /*screen*/) { disabledByDrag = false; }

    bool isCoolingDown = false;
    SpriteEngine* spriteEngine = nullptr;
    int buttonSpriteId = -1;
    bool isExiting = false;
    bool disabledByDrag = false;
    float cooldownTime = 0.f;
    bool isDisabled = false;
    eng::Vector3 position;
    eng::Vector3 traplightScale{1, 1, 1};
    eng::Vector3 lastSetScale{1, 1, 1};
    Q2DSpriteFrame frame;

protected:
    // The engines are the facade's; after a reset of the facade the button has nothing left to touch.
    bool enginesLive() const;
    bool hasEntity() const;
    // A tween of the entity's visual scale from where it is now.
    void tweenScaleTo(float target, TweenStyle style, float duration);
    void scaleBack() { tweenScaleTo(1.f, TweenStyle::out_elastic, 0.25f); }
    void removeEntityAndSprite();

    int m_entityId = -1;
    FEntityEngine* m_entityEngine = nullptr;

private:
    bool destroyRequested_ = false;
    eng::Routine cooldownRoutine(float seconds);
    eng::Routine destroyRoutine();
    eng::Routine bounceRoutine();
    eng::Routine pulseRoutine(float wait);
};

}  // namespace ruckmill
