#include "ui/q3d/Q3DEventButton.h"

#include "core/Hubward.h"
#include "ui/q2d/Q2DEventButton.h"

namespace ruckmill {

void Q3DEventButton::onButtonRelease() {
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonRelease));
    postIfSet(pEventObject);
}

}  // namespace ruckmill
