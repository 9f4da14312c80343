// Destroys its object on the first frame after `m_aliveTime` seconds of game time from its first frame.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DieAfter : public eng::Component {
public:
    float m_aliveTime = 0.3f;

    void start() override;
    void update() override;

private:
    double deadline_ = 0.0;
    bool armed_ = false;
};

}  // namespace ruckmill
