// Follow-ups on a weapon's damage shape: each time the shape deals its damage they wait a moment, then set
// off an explosion effect (AfterBlast) or shake the camera (AfterBlastCameraShake). Every firing starts its
// own wait, so two firings inside the delay give two follow-ups.
#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "round/DamagePoint.h"

namespace ruckmill {

class BlastFollowUp : public eng::Component {
public:
    float blastDelay = 0.f;
    eng::Handle<DamagePoint> m_damagePoint;

    void start() override;
    void onDestroy() override;
    void blastIt();

protected:
    virtual eng::Routine explode(eng::Vector3 at) = 0;
};

class AfterBlast : public BlastFollowUp {
public:
    // The explosion stands on the floor, whatever the height of the shape that set it off.
    static constexpr float BLAST_HEIGHT = 1.f;

    std::string effectName = "HammerExplosion";

protected:
    eng::Routine explode(eng::Vector3 at) override;
};

class AfterBlastCameraShake : public BlastFollowUp {
protected:
    eng::Routine explode(eng::Vector3 at) override;
};

}  // namespace ruckmill
