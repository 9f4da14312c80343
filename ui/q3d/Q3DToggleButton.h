// A 3D button with two sides: false is the active side, with its particles playing and the right half of
// its two-look texture showing. A tap flips it and posts the event of the side it reached.
#pragma once

#include <vector>

#include "core/bus/PEventObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Event.h"
#include "ui/q3d/Q3DButton.h"

namespace ruckmill {

class Q3DToggleButton : public Q3DButton {
public:
    void awake() override;
    void setEvents(PEventPtr whenOn, PEventPtr whenOff);
    void setToggle(bool b);
    bool isToggled() const { return toggle; }
    void onButtonRelease() override;

    PEventPtr pEventWhenOn, pEventWhenOff;
    std::vector<eng::Handle<eng::ParticleSystem>> particleSystemRefs;
    bool toggle = true;
    eng::Event<bool> buttonToggled;  // with the value before the change
    eng::Event<Q3DToggleButton*> buttonPressed;
};

}  // namespace ruckmill
