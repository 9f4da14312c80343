// Small prop components: a fixed or random centre of mass, a spawner that puts a prop in its place, and a
// visual with an active and a deactivated look.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Template;
}

namespace ruckmill {

class PropCenterOfMass : public eng::Component {
public:
    eng::Vector3 centerOfMass;
    void awake() override;
};

// Each axis between minus and plus half its variation.
class PropRandomCenterOfMass : public eng::Component {
public:
    float maxVariationX = 0.f, maxVariationY = 0.f, maxVariationZ = 0.f;
    void awake() override;
};

// Makes its template at its own pose as its child, then goes.
class PropSpawner : public eng::Component {
public:
    eng::Template* templateLink = nullptr;
    void awake() override;
};

class DeactivateableObject : public eng::Component {
public:
    eng::Handle<eng::GameObject> activeVisual;
    eng::Handle<eng::GameObject> deactivatedVisual;
    void activate();
    void deactivate();
    float getWidthActive() const { return widthOf(activeVisual.get()); }
    float getWidthDeactivated() const { return widthOf(deactivatedVisual.get()); }

private:
    static float widthOf(eng::GameObject* visual);
};

}  // namespace ruckmill
