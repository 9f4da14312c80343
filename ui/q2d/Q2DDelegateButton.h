// A button whose tap calls an action of the screen that made it.
#pragma once

#include <functional>

#include "ui/q2d/Q2DButton.h"

namespace ruckmill {

class Q2DDelegateButton : public Q2DButton {
public:
    void setAction(std::function<void()> a) { action = std::move(a); }
    void onButtonRelease() override;

    bool dispatchButtonReleaseEventOnHubward = true;
    std::function<void()> action;
};

}  // namespace ruckmill
