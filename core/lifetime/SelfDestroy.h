// Destroys its object `time` seconds after it is created.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class SelfDestroy : public eng::Component {
public:
    explicit SelfDestroy(float seconds = 0.f) : time(seconds) {}
    float time;

    void awake() override;
    void destroy();

private:
    eng::Routine destroyLater();
};

}  // namespace ruckmill
