// Slow motion: a switch that divides the time scale, the fixed step and the frame cap by ten and back.
#pragma once

#include "platform/scene/Event.h"

namespace ruckmill {

class SloMo {
public:
    static constexpr float SLOW_FACTOR = 10.f;
    static inline float newTimeScale = 1.f;
    static inline eng::Event<float> timeFlowChanged;

    static void toggleSlowMotion();
};

}  // namespace ruckmill
