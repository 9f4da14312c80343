// A button whose tap changes the screen state.
#pragma once

#include "core/HubwardState.h"
#include "ui/q2d/Q2DButton.h"

namespace ruckmill {

class Q2DStateButton : public Q2DButton {
public:
    void setStateTo(HubwardState s) { state = s; }
    void onButtonRelease() override;

    HubwardState state = HubwardState::Menu;
};

}  // namespace ruckmill
