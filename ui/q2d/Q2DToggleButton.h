// A button that flips between two looks and posts the event of the side it leaves.
#pragma once

#include "core/bus/PEventObject.h"
#include "ui/q2d/Q2DButton.h"

namespace ruckmill {

class Q2DToggleButton : public Q2DButton {
public:
    void setEvents(PEventPtr whenOn, PEventPtr whenOff);
    using Q2DButton::setEntity;
    // Built from the on look.
    void setEntity(Q2DSpriteFrame on, Q2DSpriteFrame off);
    // Shows the on look for true and the off look for false; posts nothing.
    void setToggle(bool on);
    // A tap without a finger (the pause screen sends it when the app is suspended).
    void tapped() { onButtonRelease(); }
    void onButtonRelease() override;

    Q2DSpriteFrame frameOn, frameOff;
    PEventPtr pEventWhenOn, pEventWhenOff;
    bool toggle = true;
};

}  // namespace ruckmill
