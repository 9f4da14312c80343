// The records of one 2D entity: visuals, touch state, tween links and the dormant physics data.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "ui/sprite/TweenProperty.h"

namespace eng {
class GameObject;
}

namespace ruckmill {

class IEntityLogic;
class SpriteEngine;

struct FEntityAnchorSprite {
    int anchorId = -1;
    SpriteEngine* engine = nullptr;
};

struct FVisualData {
    float scale = 1.f;
    eng::Color color{0.5f, 0.5f, 0.5f, 1.f};
    int anchorCount = 0;
    // Only the first anchorCount slots are in use; the size is capacity and grows on demand.
    std::vector<FEntityAnchorSprite> anchorList = std::vector<FEntityAnchorSprite>(5);
    // Stays true when the object itself is gone, which is how the engine's update notices the loss
    // and removes the entity.
    bool hasSceneObject = false;
    float sceneObjectInitialScale = 1.f;
    eng::Handle<eng::GameObject> sceneObject;
};

struct FPhysicsData {
    float weight = 1.f;
    float dampValue = 1.f;
    eng::Vector3 velocity;
    bool affectedByGravity = true;
    float sortVal = 0.f;
};

struct TouchData {
    // The finger that pressed this entity and now owns it, or -1 when none does.
    int fingerId = -1;
    bool contactStartedInside = false;
    bool wasInside = false;
    bool consumeTouches = false;
    // Above zero the touch area is a circle; otherwise dimensions describe a rectangle.
    float radius = 0.f;
    float oldRadius = 0.f;
    eng::Vector2 dimensions;
};

struct FEntityTween {
    int tweenId = -1;
    TweenProperty property = TweenProperty::position;
};

struct FEntity {
    bool alive = false;
    eng::Vector3 position;
    eng::Vector3 rotation;
    // Multiplies both the visual scale and the touch area, whereas visualData.scale changes only
    // the visuals.
    float scale = 1.f;
    float zValue = 0.f;
    IEntityLogic* logicObject = nullptr;
    FVisualData visualData;
    FPhysicsData simplePhysicsData;
    TouchData touchData;
    bool hasLogicObject = false, hasSimplePhysicsData = false, hasSimpleCollisionData = false;
    bool hasVisualData = false, hasTouchData = false;
    std::vector<FEntityTween> tweens;
    // Number of links in use at the front of tweens.
    int tweenAmount = 0;
};

// A placement in the controller's layout table.
struct EntityTransform {
    float x = 0.f, y = 0.f, z = 0.f, angle = 0.f, scale = 1.f;
    EntityTransform() = default;
    // The third argument is the angle, not z, which stays 0.
    EntityTransform(float x_, float y_, float angle_, float scale_) : x(x_), y(y_), angle(angle_), scale(scale_) {}
};

}  // namespace ruckmill
