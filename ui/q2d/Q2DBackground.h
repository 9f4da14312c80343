// A full-screen tinted square behind every menu sprite, with fades, an optional spin and a flash.
#pragma once

#include "platform/routine/RoutineTypes.h"
#include "platform/scene/Component.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

class Q2DBackground : public eng::Component, public Q2DEntity {
public:
    void awake() override;
    void update() override;

    void setSpriteFrame(Q2DSpriteFrame frame);
    void setColor(eng::Color color);
    // Degrees per frame; 0 keeps it still.
    void setRotation(float r) { rotation.z = r; }
    void fadeIn(float alpha, float tweenDuration);
    void fadeOut(float tweenDuration);
    void fadeOutAndDestroy(float tweenDuration);
    void flash(eng::Color color);
    void destroy() override;

    SpriteEngine* spriteEngine = nullptr;
    int spriteId = -1;
    Q2DSpriteFrame spriteFrame;
    eng::Vector3 position;
    eng::Vector3 rotation;

private:
    bool usable() const { return spriteEngine && spriteEngine->isAlive(spriteId); }
    eng::Routine destroyAfter(float seconds);
};

}  // namespace ruckmill
