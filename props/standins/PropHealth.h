// Stand-in until prop health lands: a prop's health, whether its death feeds the frenzy build-up, and the
// props' shared death-sound gate that the core resets.
#pragma once

#include "props/standins/AbstractHealth.h"

namespace ruckmill {

class PropHealth : public AbstractHealth {
public:
    static inline float nextAllowedAudioTime = 0.f;
    static inline float nextAllowedTimeStep = 0.1f;

    bool affectBuildUp() const { return m_affectBuildUp; }
    void setAffectBuildUp(bool affect) { m_affectBuildUp = affect; }

private:
    bool m_affectBuildUp = true;
};

}  // namespace ruckmill
