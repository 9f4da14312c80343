// The older family's toggle: each click flips it and posts the event of the side it reached.
#pragma once

#include "ui/q3d/Button3D.h"

namespace ruckmill {

class ToggleButton3D : public Button3D {
public:
    void onButtonClicked(Button3D* button) override;
    void setToggle(bool b);
    bool isToggled() const { return toggle; }
    void setEvents(PEventPtr whenOn, PEventPtr whenOff);

    eng::Event<bool> buttonToggled;  // with the new value
    PEventPtr pEventWhenOn, pEventWhenOff;
    bool toggle = true;
};

}  // namespace ruckmill
