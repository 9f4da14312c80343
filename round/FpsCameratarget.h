// The first-person camera's seat on the character: lags behind the head point with a critically damped
// spring, dips the look point when the head drops, and always looks at the look point.
#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class FpsCameratarget : public eng::Component {
public:
    eng::Handle<eng::GameObject> lookTarget;
    eng::Handle<eng::GameObject> movetarget;
    eng::Handle<eng::GameObject> positionTargetParent;
    eng::Vector3 velocity;
    float smoothTime = 0.07f;
    eng::Vector3 localPosition;
    eng::Vector3 originalLocal;
    float lookTargetOriginalY = 0.f;
    float lookTargetY = 0.f;

    // One step of a critically damped spring from current towards target.
    static eng::Vector3 smoothDamp(eng::Vector3 current, eng::Vector3 target, eng::Vector3& velocity, float smoothTime,
                                   float dt);

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    void onFrenzyEnter();
    void onFrenzyEnd();
    void relativemovementOfTarget();
};

}  // namespace ruckmill
