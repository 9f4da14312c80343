// Glows along the four screen edges, with a pulse once a second; and the top edge alone.
#pragma once

#include "platform/scene/Component.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

class Q2DScreenBorders : public eng::Component, public Q2DEntity {
public:
    static constexpr float ANIMATION_INTERVAL = 1.0f;

    void awake() override;
    void update() override;
    void setColor(eng::Color color);
    void setAnimate(bool on) { animate = on; }
    void destroy() override;

    SpriteEngine* spriteEngine = nullptr;
    float animationTime = 0.f;
    int borderSpriteId1 = -1, borderSpriteId2 = -1, borderSpriteId3 = -1, borderSpriteId4 = -1;
    bool animate = false;
    eng::Vector3 animationMaxOpacity{0.5f, 0.5f, 0.5f};
    eng::Vector3 animationMinOpacity{0.2f, 0.2f, 0.2f};

private:
    void pulse(int id);
};

class Q2DTopScreenBorder : public eng::Component, public Q2DEntity {
public:
    void awake() override;
    void setColor(eng::Color color);
    void destroy() override;

    SpriteEngine* spriteEngine = nullptr;
    int borderSpriteId3 = -1;
};

// Lengths of the horizontal and vertical borders: the larger of screen pixels and UI units, plus 200.
float borderLength(int screenPixels);

}  // namespace ruckmill
