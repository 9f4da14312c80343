// Health of a room prop: a death sound rate-limited across all props, and hit sparks on heavy hits.
#pragma once

#include <string>

#include "props/AbstractHealth.h"

namespace ruckmill {

class PropHealth : public AbstractHealth {
public:
    static constexpr const char* deprisAudio = "Debris";
    // Shared by all props: no death sound before this game time; the gap between two death sounds.
    static inline float nextAllowedAudioTime = 0.f;
    static inline float nextAllowedTimeStep = 0.1f;
    static void setMinimumTimeForDeprisAudio(float seconds) { nextAllowedTimeStep = seconds; }

    bool audioOnDeath = false;
    std::string overrideAudio;

    bool affectBuildUp() const { return m_affectBuildUp; }
    void setAffectBuildUp(bool affect) { m_affectBuildUp = affect; }

    void changeHealthBy(int change) override;
    void die() override;

private:
    bool m_affectBuildUp = true;
};

}  // namespace ruckmill
