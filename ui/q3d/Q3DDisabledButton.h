// A locked 3D button: a press tells the sound layer it is locked; nothing else reaches it.
#pragma once

#include "ui/q3d/Q3DButton.h"

namespace ruckmill {

class Q3DDisabledButton : public Q3DButton {
public:
    void handleTouch(const TouchDataObject& t) override;
    void onButtonRelease() override {}
};

}  // namespace ruckmill
