// Stand-in for the core object's screen statics until the core lands on this branch.
#pragma once

#include "platform/scene/Object.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace ruckmill {

struct Hubward {
    static inline float screenScaleFactor = 1.f;
    static inline float screenInverseScaleFactor = 1.f;
    static eng::GameObject* sceneObjectInstance() { return sceneObject_; }
    static eng::Camera* uiCamera() { return uiCamera_; }
    static inline eng::GameObject* sceneObject_ = nullptr;
    static inline eng::Camera* uiCamera_ = nullptr;
};

}  // namespace ruckmill
