// One slot of a sprite engine: a quad in the shared mesh, with its tree and tween links.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "ui/sprite/Q2DSpriteFrame.h"
#include "ui/sprite/TweenProperty.h"

namespace ruckmill {

struct SpriteTween {
    int tweenId = -1;
    TweenProperty property = TweenProperty::position;
    bool removeSpriteAfterTween = false;
};

struct Sprite {
    bool alive = false;
    bool updateGeometry = false;
    bool updateRotations = false;
    bool invisible = false;
    bool billboard = false;
    eng::Vector3 globalPos, localPos;
    float angle = 0.f, inheritedAngle = 0.f, angleToParent = 0.f, distToParent = 0.f;
    eng::Quaternion rotation, inheritedRotation;
    eng::Vector3 relUp{0, 1, 0}, relRight{-1, 0, 0};
    float width = 0.f, height = 0.f;
    float scale = 1.f, inheritedScale = 1.f;
    eng::Color color{0.5f, 0.5f, 0.5f, 1.f};
    Q2DSpriteFrame frame;
    int vertDataId = 0;
    float sortValue = 0.f;
    int firstParent = -1;
    int parent = -1;
    std::vector<int> children;
    int childAmount = 0;
    eng::Quaternion childRotation, inheritedChildRotation;
    float childScale = 1.f, inheritedChildScale = 1.f;
    bool p_inheritParentRotation = false, p_inheritParentScale = false;
    bool p_inheritParentColor = false, p_inheritParentAlpha = false;
    float childAngle = 0.f, inheritedChildAngle = 0.f;
    std::vector<SpriteTween> tweens;
    int tweenAmount = 0;

    // Unscaled size in screen pixels, rounded half to even.
    int getScaledWidth() const;
    int getScaledHeight() const;
};

}  // namespace ruckmill
