// Components content may carry that hold no behaviour of their own: a touch blocker for a screen overlay,
// and markers that tools find objects by.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

// An overlay element that draws nothing and takes every ray cast, so touches under it reach nothing else.
// The engine has no overlay UI yet; its ray cast would ask this.
class TouchablEcomponent : public eng::Component {
public:
    bool drawsAnything() const { return false; }
    bool acceptsRaycast(eng::Vector2 /*screenPoint*/) const { return true; }
};

class CloseXButton : public eng::Component {
public:
    void show() {}
};

class DummyParentObject : public eng::Component {};
class RaycastTouchesToMouseDown : public eng::Component {};

}  // namespace ruckmill
