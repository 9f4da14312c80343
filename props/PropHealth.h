// Stand-in until prop health is built: only the props' shared sound gate that the core resets.
#pragma once

namespace ruckmill {

class PropHealth {
public:
    static inline float nextAllowedAudioTime = 0.f;
};

}  // namespace ruckmill
