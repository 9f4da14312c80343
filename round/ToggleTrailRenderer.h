// The character's switch for its weapon's trail: sampling on while a swing or a frenzy runs, off otherwise.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace ruckmill {

class TimedTrailRenderer;

class ToggleTrailRenderer : public eng::Component {
public:
    eng::Handle<TimedTrailRenderer> trailRenderer;

    // Off from creation, so a weapon that has not swung yet leaves no ribbon.
    void awake() override;
    void toggleTrailRenderer(bool on);
};

}  // namespace ruckmill
