/*
 * Adds each step to the current position, so moves made by other code are kept.
 */
#include "ui/q3d/SineFloater.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ruckmill {

void SineFloater::update() {
    float s = std::sin(eng::Time::time() * speed);
    transform().setLocalPosition(transform().localPosition() + power * s);
}

}  // namespace ruckmill
