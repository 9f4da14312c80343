/*
 * Multiplies by frame time, so 90 is a quarter turn per second at any frame rate.
 */
#include "ui/q3d/RotateThis.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ruckmill {

void RotateThis::update() { transform().rotate(rotationSpeed * eng::Time::deltaTime(), true); }

}  // namespace ruckmill
