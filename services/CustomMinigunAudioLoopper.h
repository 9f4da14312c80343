// The minigun's shots: one shot sound again and again while it fires.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class CustomMinigunAudioLoopper : public eng::Component {
public:
    float ratio = 0.1f;
    bool isPlaying = false;

    void startShootLoop();
    void endShootLoop();

private:
    eng::Routine shootLoop();
};

}  // namespace ruckmill
