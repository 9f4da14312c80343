/*
 * Reads the scale factor once, at start; later changes don't reach the object.
 */
#include "ui/q3d/SlideParent.h"

#include "core/Hubward.h"
#include "platform/scene/Transform.h"

namespace ruckmill {

void SlideParent::start() {
    float s = Hubward::screenScaleFactor;
    transform().setLocalScale({s, s, s});
}

}  // namespace ruckmill
