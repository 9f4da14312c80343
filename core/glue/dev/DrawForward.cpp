/*
 * Draws a ray from the object's position on each update, its forward vector scaled by 10.
 */
#include "core/glue/dev/DrawForward.h"

#include "platform/render/DebugDraw.h"
#include "platform/scene/Transform.h"

namespace ruckmill {

void DrawForward::update() { eng::DebugDraw::ray(transform().position(), transform().forward() * RAY_LENGTH); }

}  // namespace ruckmill
