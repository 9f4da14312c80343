// Shakes or punches the object it sits on (the camera's holder) through the tween engine.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class CameraShake : public eng::Component {
public:
    static inline eng::Handle<CameraShake> instance;

    static void shakeCamera();

    void awake() override;
    void onDestroy() override;
    void update() override;

    void shake();
    void smallHit();
};

}  // namespace ruckmill
