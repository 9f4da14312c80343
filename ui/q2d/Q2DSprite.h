// One menu image with its effects: scale in and out, fades, bounces, the slam and position tweens.
#pragma once

#include "platform/scene/Component.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

// Holds an id into the sprite engine, not the sprite itself, so the sprite can be gone while this
// component still exists.
class Q2DSprite : public eng::Component, public Q2DEntity {
public:
    void awake() override;

    void createEntity(Q2DSpriteFrame spriteFrame, eng::Vector3 position, float rotation, int spriteOrder);
    void setPosition(eng::Vector3 p);
    void setRotation(float r);
    // Stores the value and nothing more; a sprite already on screen is not rescaled by this call.
    void setFullScale(eng::Vector3 v) { fullScale = v; }
    virtual void scaleIn();
    virtual void scaleOut();
    virtual void tweenIn();
    virtual void fadeIn(float alpha, float duration, float delay);
    virtual void fadeOut();
    void bounceOnceFast(float delay);
    void slamInScreen();
    void tweenInPosition();
    void tweenOutPosition();
    void destroy() override;
    void setScale(float s);
    void setDimensions(int width, int height);
    int getWidth() const;
    int getHeight() const;
    float getRawWidth() const;
    float getRawHeight() const;

    SpriteEngine* spriteEngine = nullptr;
    // Stays -1 until a sprite is assigned.
    int spriteID = -1;
    Q2DSpriteFrame spriteFrame;
    eng::Vector3 position;
    eng::Vector3 rotation;
    eng::Vector3 fullScale{1, 1, 1};

private:
    // The pointer is tested first, so a widget that has no engine yet reads as unusable instead of
    // dereferencing null.
    bool usable() const { return spriteEngine && spriteEngine->isAlive(spriteID); }
};

}  // namespace ruckmill
